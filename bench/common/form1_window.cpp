#include "bench/common/form1_window.h"

namespace bench {

namespace {

// How long the press is held, as a quick click holds it: the field that had
// the focus loses it on the press, the countdown starts on the release.
constexpr auto PressHeld = std::chrono::milliseconds(40);

}  // namespace

bool overlaps(const PaintedArea& a, const PaintedArea& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Clock::time_point clickStart(XConnection& x, xcb_window_t window) {
    // DAMAGE reports the whole window when the watch begins, and the press
    // repaints the button and the field that loses the focus: none of that
    // is a tick or the answer to the click.
    x.watchPaints(window, false);
    x.sync();
    const auto drain = [&x](auto duration) {
        const auto until = Clock::now() + duration;
        while (x.nextEvent(until)) {
        }
    };
    drain(std::chrono::milliseconds(100));
    x.pressAt(x.toRoot(window, StartButton));
    drain(PressHeld);
    x.release();
    return Clock::now();
}

}  // namespace bench
