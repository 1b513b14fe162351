// Notices another program destroying a window of ours under X11 (for instance
// `xdotool windowclose`, which calls XDestroyWindow). Qt's X11 platform takes
// no notice of it: the widget stays "visible" with no window on the screen,
// so closing it, and with it the application, can no longer happen.
#pragma once

#include <functional>

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

namespace forms::x11 {

class DestroyWatch final : public QAbstractNativeEventFilter {
public:
    // Calls `destroyed` when the X server destroys the native window of
    // `window`, unless Qt itself has destroyed it (the widget's window is then
    // another or none). Does nothing on other platforms.
    DestroyWatch(QWidget& window, std::function<void()> destroyed);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> destroyed_;
};

}  // namespace forms::x11
