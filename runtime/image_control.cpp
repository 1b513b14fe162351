#include "runtime/image_control.h"

#include <QPainter>

namespace forms {

ImageControl::ImageControl(const DecodedPicture& picture, const QRect& geometry, QWidget* form)
    : QWidget(form) {
    setGeometry(geometry);
    const QRect kept = shownArea(picture.size, geometry, form->size());
    shown_ = picture.part(kept);
    shownAt_ = kept.topLeft();
    // Where the picture fills all of the control that can show, opaque, the
    // form's background beneath need not be painted first.
    const QRect visible = QRect(-geometry.topLeft(), form->size()) & rect();
    setAttribute(Qt::WA_OpaquePaintEvent, kept == visible && !shown_.isNull() && !shown_.hasAlphaChannel());
}

QRect ImageControl::shownArea(QSize picture, const QRect& geometry, QSize form) {
    // The picture's top-left stands on the control's.
    const QRect formInControl(-geometry.topLeft(), form);
    return formInControl & QRect(QPoint(), geometry.size()) & QRect(QPoint(), picture);
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(shownAt_, shown_);
}

}  // namespace forms
