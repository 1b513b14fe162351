// A command button, raising Click. In the graphical style we paint it
// ourselves: its face in its back colour, part of its picture, the caption in
// a band at the bottom, and a raised (pressed: sunken) bevel.
#pragma once

#include <QImage>
#include <QPushButton>

#include "runtime/event_dispatch.h"
#include "runtime/forms.h"
#include "runtime/picture_cache.h"

namespace forms {

class CommandButtonControl : public QPushButton, public EventSource {
public:
    CommandButtonControl(Form& form, const QString& caption, QWidget* parent);

    // Switches to the graphical style with this picture. Geometry and font
    // must be final: they decide which part of the picture is kept.
    void setGraphical(const DecodedPicture& picture);

    // The most of a picture of this size that a button of this size can
    // show, whatever its font, in the picture's coordinates.
    static QRect largestPictureArea(QSize picture, QSize button);

    // Click.
    bool bindEvent(std::string_view event, Handler handler) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QRect faceOf(QSize button);  // inside the bevel
    QRect face() const;
    QRect captionBand() const;  // bottom of the face
    QRect pictureArea() const;  // the face above the caption band

    Form& form_;
    Handler click_ = nullptr;
    bool graphical_ = false;
    QImage shownPicture_;  // the part of the picture that falls on pictureArea()
    QPoint shownAt_;
};

}  // namespace forms
