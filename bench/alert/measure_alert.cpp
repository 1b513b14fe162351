// Starts a countdown in the running program by clicking its start button and
// times the alert: the first paint of the program's box against the tick
// that raises it, one interval after the last repaint of the seconds field.
//
//   measure_alert WINDOW SECONDS
//
// WINDOW is the program's top-level window (its client area), with a time of
// SECONDS already typed into the fields. Prints the last tick's repaint and
// the box's first paint, both from the click, the delay between the alert's
// tick and the box, and the box's window id.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "bench/common/form1_window.h"
#include "bench/common/x_connection.h"

namespace {

using bench::Clock;

constexpr double TickMs = 1000;

struct Alert {
    std::optional<double> lastTickMs;  // the seconds field's last repaint before the box
    double boxMs = 0;
    xcb_window_t box = 0;
};

std::optional<Alert> watchAlert(bench::XConnection& x, xcb_window_t window, std::uint32_t pid,
                                Clock::time_point clicked, Clock::time_point deadline) {
    Alert alert;
    while (bench::Event event = x.nextEvent(deadline)) {
        const double ms = bench::millisecondsBetween(clicked, Clock::now());
        if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            if (!created->override_redirect) x.watchPaints(created->window, true);
            continue;
        }
        const auto painted = x.paintedArea(*event);
        if (!painted) continue;
        if (painted->window == window) {
            if (bench::overlaps(*painted, bench::SecondsField)) alert.lastTickMs = ms;
        } else if (x.windowPid(painted->window) == pid) {
            alert.boxMs = ms;
            alert.box = painted->window;
            return alert;
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int seconds = argc == 3 ? std::atoi(argv[2]) : 0;
    if (seconds < 1) {
        std::fprintf(stderr, "usage: measure_alert WINDOW SECONDS (at least 1)\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    bench::XConnection x;
    const std::optional<std::uint32_t> pid = x.windowPid(window);
    if (!pid) {
        std::fprintf(stderr, "measure_alert: window %s names no process\n", argv[1]);
        return 2;
    }
    x.watchNewWindows();
    const Clock::time_point clicked = bench::clickStart(x, window);
    // The alert comes with tick SECONDS + 1; a box later than a minute past
    // it is as good as none.
    const auto deadline = clicked + std::chrono::seconds(seconds + 61);
    const std::optional<Alert> alert = watchAlert(x, window, *pid, clicked, deadline);
    if (!alert) {
        std::fprintf(stderr, "measure_alert: no box within a minute of the alert's tick\n");
        return 1;
    }
    if (!alert->lastTickMs) {
        std::fprintf(stderr, "measure_alert: a box but no tick before it\n");
        return 1;
    }
    std::printf("seconds=%d last_tick_ms=%.2f box_paint_ms=%.2f delay_after_tick_ms=%.2f box=0x%x\n", seconds,
                *alert->lastTickMs, alert->boxMs, alert->boxMs - *alert->lastTickMs - TickMs, alert->box);
    return 0;
}
