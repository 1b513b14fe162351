// An image: a picture at its natural size, clipped to the control and to the
// form. Only the part that can show is kept.
#pragma once

#include <QImage>
#include <QWidget>

namespace forms {

class ImageControl : public QWidget {
public:
    // The form must have its final size: it decides which part is kept.
    ImageControl(const QImage& picture, const QRect& geometry, QWidget* form);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shown_;
    QPoint shownAt_;  // in the control's coordinates
};

}  // namespace forms
