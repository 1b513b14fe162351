#include "runtime/image_control.h"

#include <QPainter>

#include "runtime/picture_cache.h"

namespace forms {

ImageControl::ImageControl(const QImage& picture, const QRect& geometry, QWidget* form)
    : QWidget(form) {
    setGeometry(geometry);
    const QRect formInControl(-geometry.topLeft(), form->size());
    const QRect kept = formInControl & rect() & picture.rect();
    shown_ = shownPart(picture, kept);
    shownAt_ = kept.topLeft();
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(shownAt_, shown_);
}

}  // namespace forms
