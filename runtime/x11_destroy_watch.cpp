#include "runtime/x11_destroy_watch.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

namespace forms::x11 {

DestroyWatch::DestroyWatch(QWidget& window, std::function<void()> destroyed)
    : window_(&window), destroyed_(std::move(destroyed)) {
    // The filter takes itself out again when it is destroyed.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool DestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || window_ == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events sent by another client.
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
    // Qt selects the structure events of its top-level windows, so the server
    // tells us when one of them is destroyed, by whatever client.
    const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroy->window == window_->internalWinId()) destroyed_();
    return false;
}

}  // namespace forms::x11
