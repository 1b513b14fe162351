// The text cursor of a text box, drawn by the box itself rather than by Qt.
// It blinks while the box has the focus and is editable, and after a stretch
// without input it stops and stays shown, as GTK desktops do, so that a
// waiting window wakes up for nothing. A key, a click or a change of focus
// starts the blinking again.
#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QRect>

#include <chrono>

class QLineEdit;
class QPainter;

namespace forms {

class TextCaret : public QObject {
public:
    // Watches the box's input and focus events; the box paints the caret.
    explicit TextCaret(QLineEdit& box);

    // Whether the caret is to be drawn now.
    bool visible() const;
    // Where the box last drew it; a blink repaints only that.
    void setArea(const QRect& area) { area_ = area; }
    const QRect& area() const { return area_; }
    // Inverts the pixels of the caret at `area`, as Qt draws its own.
    static void paint(QPainter& painter, const QRect& area);

    // How long the caret blinks after the last input; tests shorten it.
    static void setBlinkingFor(std::chrono::milliseconds span);
    bool blinking() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    static void stopToolkitBlinking();
    void startBlinking();
    void stopBlinking();
    void repaint();

    QLineEdit& box_;
    QBasicTimer timer_;
    QRect area_;
    bool on_ = true;
    int blinksLeft_ = 0;
};

}  // namespace forms
