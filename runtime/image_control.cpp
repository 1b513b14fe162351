#include "runtime/image_control.h"

#include <algorithm>

#include <QPaintEvent>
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

void ImageControl::paintEvent(QPaintEvent* event) {
    // In bands of rows few enough for Qt to draw each on this thread: for a
    // taller image it starts its pool of threads, which costs the first paint
    // their start and wakes the program again later when they end.
    constexpr int band = 64;
    QPainter painter(this);
    const QRect dirty = event->rect() & QRect(shownAt_, shown_.size());
    for (int y = dirty.top(); y <= dirty.bottom(); y += band) {
        const QRect strip(dirty.left(), y, dirty.width(), std::min(band, dirty.bottom() - y + 1));
        painter.drawImage(strip.topLeft(), shown_, strip.translated(-shownAt_));
    }
}

}  // namespace forms
