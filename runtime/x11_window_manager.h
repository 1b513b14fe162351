// Requests to the window manager under X11, sent straight to the X server.
// Elsewhere (offscreen, other platforms) they do nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include <QMargins>
#include <QWidget>

struct xcb_connection_t;

namespace forms::x11 {

// Whether the application runs on X11.
bool isAvailable();

// The frame the window manager will put around a window not yet mapped
// (left, top, right, bottom). The request goes out when this is made, so that
// the window manager answers while the caller gets on with other work. The
// answer is awaited as an event on a connection of the request's own: every
// event of the application's connection goes to Qt.
class FrameExtentsRequest {
public:
    explicit FrameExtentsRequest(WId window);
    ~FrameExtentsRequest();
    FrameExtentsRequest(const FrameExtentsRequest&) = delete;
    FrameExtentsRequest& operator=(const FrameExtentsRequest&) = delete;

    // The extents, waiting at most `wait` for them; nullopt where the window
    // manager tells none within it, or cannot be asked.
    std::optional<QMargins> extents(std::chrono::milliseconds wait);

private:
    std::optional<QMargins> currentExtents();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t extentsAtom_ = 0;
    bool asked_ = false;
};

// Adds or removes the demands-attention state of a mapped window. The request
// is flushed at once: it must not wait for the next X traffic.
void setDemandsAttention(WId window, bool demands);

}  // namespace forms::x11
