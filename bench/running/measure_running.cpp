// Starts a countdown in the running program by clicking its start button,
// then times each tick as the paint of the seconds field, and measures what
// the program costs while it counts.
//
//   measure_running WINDOW TICKS
//
// WINDOW is the program's top-level window (its client area), with a time of
// more than TICKS seconds already typed into the fields. Prints one line per
// tick, the largest deviation from k x 1000 ms, the drift, and the CPU time
// and wake-ups over the ticks. For scale it also gives how soon the field is
// repainted after the click (the button's handler makes it read-only): the
// part of every deviation that is the way from a change to the screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "bench/common/form1_window.h"
#include "bench/common/process_usage.h"
#include "bench/common/x_connection.h"

namespace {

using bench::Clock;

constexpr double TickMs = 1000;
// The most a tick may be off its mark.
constexpr double AllowedMs = 5;

// Least-squares slope of the deviations against the tick number, in ms per tick.
double trendPerTick(const std::vector<double>& deviations) {
    const double n = static_cast<double>(deviations.size());
    double meanK = (n + 1) / 2, meanD = 0;
    for (double d : deviations) meanD += d / n;
    double covariance = 0, variance = 0;
    for (std::size_t i = 0; i < deviations.size(); ++i) {
        const double k = static_cast<double>(i + 1) - meanK;
        covariance += k * (deviations[i] - meanD);
        variance += k * k;
    }
    return variance > 0 ? covariance / variance : 0;
}

struct Counting {
    std::vector<double> paintsMs;  // of the seconds field, from the click
    bench::ProcessUsage usage;     // over whole intervals, half a second off the ticks
};

Counting watchCounting(bench::XConnection& x, pid_t pid, Clock::time_point clicked, int ticks) {
    const auto at = [&](double ms) { return clicked + std::chrono::microseconds(std::llround(ms * 1000)); };
    const auto deadline = at(ticks * TickMs + TickMs / 2);
    Counting counting;
    std::optional<bench::ProcessUsage> before;
    for (;;) {
        if (!before && Clock::now() >= at(TickMs / 2)) before = bench::readUsage(pid);
        const auto wakeAt = before ? deadline : std::min(deadline, at(TickMs / 2));
        bench::Event event = x.nextEvent(wakeAt);
        if (!event) {
            if (wakeAt == deadline) break;
            continue;
        }
        const auto painted = x.paintedArea(*event);
        if (painted && bench::overlaps(*painted, bench::SecondsField))
            counting.paintsMs.push_back(bench::millisecondsBetween(clicked, Clock::now()));
    }
    counting.usage = bench::usageBetween(*before, bench::readUsage(pid));
    return counting;
}

// Tick k is the first paint of the field within half an interval of k x 1000 ms.
std::optional<double> tickAt(const std::vector<double>& paintsMs, int k) {
    const double mark = k * TickMs;
    for (double ms : paintsMs)
        if (ms >= mark - TickMs / 2 && ms < mark + TickMs / 2) return ms;
    return std::nullopt;
}

void printFigures(const std::vector<double>& deviations, const std::vector<double>& paintsMs) {
    double largest = 0;
    for (double d : deviations) largest = std::max(largest, std::abs(d));
    const auto offMark = std::count_if(deviations.begin(), deviations.end(),
                                       [](double d) { return std::abs(d) > AllowedMs; });
    std::vector<double> sorted = deviations;
    std::sort(sorted.begin(), sorted.end());
    const double trend = trendPerTick(deviations);
    const int ticks = static_cast<int>(deviations.size());
    const double clickToPaint = !paintsMs.empty() && paintsMs.front() < TickMs / 2 ? paintsMs.front() : -1;
    std::printf("ticks=%d largest_deviation_ms=%.2f off_mark=%td median_deviation_ms=%+.2f spread_ms=%.2f "
                "drift_over_run_ms=%+.2f trend_ms_per_tick=%+.4f click_to_paint_ms=%.2f\n",
                ticks, largest, offMark, sorted[sorted.size() / 2], sorted.back() - sorted.front(),
                trend * (ticks - 1), trend, clickToPaint);
}

}  // namespace

int main(int argc, char* argv[]) {
    const int ticks = argc == 3 ? std::atoi(argv[2]) : 0;
    if (ticks < 2) {
        std::fprintf(stderr, "usage: measure_running WINDOW TICKS (at least 2)\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    bench::XConnection x;
    const std::optional<std::uint32_t> pid = x.windowPid(window);
    if (!pid) {
        std::fprintf(stderr, "measure_running: window %s names no process\n", argv[1]);
        return 2;
    }

    const Clock::time_point clicked = bench::clickStart(x, window);
    const Counting counting = watchCounting(x, static_cast<pid_t>(*pid), clicked, ticks);

    std::vector<double> deviations;
    for (int k = 1; k <= ticks; ++k) {
        const std::optional<double> tick = tickAt(counting.paintsMs, k);
        if (!tick) {
            std::fprintf(stderr, "measure_running: no tick %d\n", k);
            return 1;
        }
        deviations.push_back(*tick - k * TickMs);
        std::printf("tick %2d at_ms=%.2f deviation_ms=%+.2f\n", k, *tick, deviations.back());
    }
    printFigures(deviations, counting.paintsMs);
    std::printf("seconds=%d\n", ticks);
    bench::printUsage(stdout, "counting", counting.usage);
    return 0;
}
