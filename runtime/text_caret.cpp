#include "runtime/text_caret.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyleHints>

namespace forms {

namespace {

// The blink period, half of the desktop's cursor flash time, read before
// Qt's own blinking is switched off.
int halfPeriodMs = 500;
std::chrono::milliseconds blinkingFor{10'000};

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ReadOnlyChange:
    case QEvent::EnabledChange:
        return true;
    default:
        return false;
    }
}

}  // namespace

TextCaret::TextCaret(QLineEdit& box) : box_(box) {
    stopToolkitBlinking();
    box.installEventFilter(this);
}

// Qt's blinking cannot be stopped for one box; stopped for all, its cursor
// stays drawn, and the boxes draw it with no width (TextBoxControl).
void TextCaret::stopToolkitBlinking() {
    QStyleHints* hints = QGuiApplication::styleHints();
    if (const int flash = hints->cursorFlashTime(); flash >= 2) halfPeriodMs = flash / 2;
    hints->setCursorFlashTime(0);
}

void TextCaret::setBlinkingFor(std::chrono::milliseconds span) { blinkingFor = span; }

bool TextCaret::visible() const { return on_ && box_.hasFocus() && !box_.isReadOnly(); }

void TextCaret::paint(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(area, Qt::black);
    painter.restore();
}

bool TextCaret::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the box handles the event, so the caret is shown at once.
    if (watched == &box_ && isInput(event->type())) startBlinking();
    return false;
}

void TextCaret::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) return;
    if (--blinksLeft_ <= 0) {
        stopBlinking();
        return;
    }
    on_ = !on_;
    repaint();
}

void TextCaret::startBlinking() {
    stopBlinking();
    if (!box_.hasFocus() || box_.isReadOnly()) return;
    blinksLeft_ = static_cast<int>(blinkingFor.count() / halfPeriodMs);
    if (blinksLeft_ > 0) timer_.start(halfPeriodMs, this);
}

void TextCaret::stopBlinking() {
    timer_.stop();
    if (!on_) {
        on_ = true;
        repaint();
    }
}

void TextCaret::repaint() { box_.update(area_); }

}  // namespace forms
