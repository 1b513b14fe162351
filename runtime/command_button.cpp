#include "runtime/command_button.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>


namespace forms {

namespace {

constexpr int bevelWidth = 2;
constexpr int captionMargin = 2;  // above and below the caption's line

}  // namespace

CommandButtonControl::CommandButtonControl(Form& form, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), form_(form) {
    // Neither default nor cancel button: Enter and Esc pressed elsewhere on
    // the form must not press it.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { raiseEvent(click_, form_); });
}

namespace {

// Where a picture of this size stands with its centre on the area's centre.
QPoint centredOn(const QRect& area, QSize picture) {
    return {area.left() + (area.width() - picture.width()) / 2,
            area.top() + (area.height() - picture.height()) / 2};
}

}  // namespace

void CommandButtonControl::setGraphical(const DecodedPicture& picture) {
    graphical_ = true;
    const QRect area = pictureArea();
    // Keep the part of the centred picture that falls on the area.
    const QPoint pictureAt = centredOn(area, picture.size);
    const QRect kept = area.translated(-pictureAt) & QRect(QPoint(), picture.size);
    shownPicture_ = picture.part(kept);
    shownAt_ = kept.topLeft() + pictureAt;
    update();
}

QRect CommandButtonControl::largestPictureArea(QSize picture, QSize button) {
    // The picture area is the face less the caption band, of the same width:
    // a picture centred on the face covers it, give or take the rounding.
    const QRect face = faceOf(button);
    return face.translated(-centredOn(face, picture)).adjusted(-1, -1, 1, 1) & QRect(QPoint(), picture);
}

bool CommandButtonControl::bindEvent(std::string_view event, Handler handler) {
    if (event != "Click") return false;
    click_ = handler;
    return true;
}

QRect CommandButtonControl::faceOf(QSize button) {
    return QRect(QPoint(), button).adjusted(bevelWidth, bevelWidth, -bevelWidth, -bevelWidth);
}

QRect CommandButtonControl::face() const { return faceOf(size()); }

QRect CommandButtonControl::captionBand() const {
    const QRect all = face();
    const int height = std::min(all.height(), fontMetrics().height() + 2 * captionMargin);
    return QRect(all.left(), all.bottom() - height + 1, all.width(), height);
}

QRect CommandButtonControl::pictureArea() const {
    QRect area = face();
    area.setBottom(captionBand().top() - 1);
    return area;
}

void CommandButtonControl::paintEvent(QPaintEvent* event) {
    if (!graphical_) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(face(), palette().color(QPalette::Button));
    painter.drawImage(shownAt_, shownPicture_);
    painter.setPen(palette().color(QPalette::ButtonText));
    const QRect band = captionBand();
    painter.drawText(band, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    qDrawWinButton(&painter, rect(), palette(), isDown(), nullptr);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = band.adjusted(1, 0, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CommandButtonControl::keyPressEvent(QKeyEvent* event) {
    // A focused button takes Enter as a press, as the platform's buttons do.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace forms
