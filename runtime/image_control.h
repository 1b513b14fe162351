// An image: a picture at its natural size, clipped to the control and to the
// form. Only the part that can show is kept.
#pragma once

#include <QImage>
#include <QWidget>

#include "runtime/picture_cache.h"

namespace forms {

class ImageControl : public QWidget {
public:
    // The form must have its final size: it decides which part is kept.
    ImageControl(const DecodedPicture& picture, const QRect& geometry, QWidget* form);

    // The part of a picture of this size that a control of this geometry
    // shows on a form of this size, in the picture's coordinates.
    static QRect shownArea(QSize picture, const QRect& geometry, QSize form);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shown_;
    QPoint shownAt_;  // in the control's coordinates
};

}  // namespace forms
