// A connection to the X server for watching another program's windows: the
// DAMAGE extension tells when and where a window is painted, XTEST clicks
// into it as a user would.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace bench {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to);

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeDeleter>;

struct Point {
    int x = 0;
    int y = 0;
};

// Where a window was painted, in its own coordinates.
struct PaintedArea {
    xcb_window_t window = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class XConnection {
public:
    // Opens $DISPLAY and checks for DAMAGE; exits the program where either
    // is missing, since no figure can be taken without them.
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    xcb_connection_t* get() const { return connection_; }

    // Reports every top-level window created from now on.
    void watchNewWindows();
    // Reports paints of the window: every painted rectangle, or only the
    // first paint of it when `firstOnly`.
    void watchPaints(xcb_window_t window, bool firstOnly);

    // The next event, or none once `deadline` has passed.
    Event nextEvent(Clock::time_point deadline);
    // The area a DAMAGE report names, or none for any other event.
    std::optional<PaintedArea> paintedArea(const xcb_generic_event_t& event) const;

    // The process that says it owns the window (_NET_WM_PID).
    std::optional<std::uint32_t> windowPid(xcb_window_t window) const;
    // A point of the window in root coordinates.
    Point toRoot(xcb_window_t window, Point inWindow) const;

    // Moves the pointer to the root point and presses button 1 there.
    void pressAt(Point onRoot);
    void release();
    // Returns once the server has handled every request sent so far.
    void sync();

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint8_t damageEventBase_ = 0;
    xcb_atom_t wmPid_ = 0;
};

}  // namespace bench
