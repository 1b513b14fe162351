// Starts programs again and again under a running X server and window
// manager, alternating between them, and measures for each start the time
// from exec to the first paint of its top-level window (the first DAMAGE
// report on a window carrying the process's _NET_WM_PID), and its peak
// resident set once it is shown, with the resident set as it then stands,
// private (anonymous) and mapped from files (libraries, fonts). Prints the
// medians.
//
//   measure_startup RUNS PROGRAM [PROGRAM ...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/process_usage.h"
#include "bench/common/x_connection.h"

namespace {

using bench::Clock;

struct Sample {
    double paintMs = -1;
    long peakKb = -1;
    long residentKb = -1;
    long anonymousKb = -1;
    long fileKb = -1;
};

// Milliseconds from `start` to the first paint of a window of `pid`, or -1
// after ten seconds.
double waitForFirstPaint(bench::XConnection& x, pid_t pid, Clock::time_point start) {
    const auto deadline = start + std::chrono::seconds(10);
    while (bench::Event event = x.nextEvent(deadline)) {
        const auto now = Clock::now();
        if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            if (!created->override_redirect) x.watchPaints(created->window, true);
        } else if (const auto painted = x.paintedArea(*event)) {
            if (x.windowPid(painted->window) == static_cast<std::uint32_t>(pid))
                return bench::millisecondsBetween(start, now);
        }
    }
    return -1;
}

Sample measureOnce(bench::XConnection& x, const std::string& program) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Sample sample;
    sample.paintMs = waitForFirstPaint(x, pid, start);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let start-up settle
    sample.peakKb = bench::statusKb(pid, "VmHWM");
    sample.residentKb = bench::statusKb(pid, "VmRSS");
    sample.anonymousKb = bench::statusKb(pid, "RssAnon");
    sample.fileKb = bench::statusKb(pid, "RssFile");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return sample;
}

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure_startup RUNS PROGRAM [PROGRAM ...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<std::string> programs(argv + 2, argv + argc);
    bench::XConnection x;
    x.watchNewWindows();
    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t p = 0; p < programs.size(); ++p) samples[p].push_back(measureOnce(x, programs[p]));

    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> paint;
        std::vector<long> peak, resident, anonymous, file;
        for (const Sample& s : samples[p]) {
            if (s.paintMs < 0) {
                std::fprintf(stderr, "measure_startup: %s showed no window\n", programs[p].c_str());
                return 1;
            }
            paint.push_back(s.paintMs);
            peak.push_back(s.peakKb);
            resident.push_back(s.residentKb);
            anonymous.push_back(s.anonymousKb);
            file.push_back(s.fileKb);
        }
        std::printf("%s first_paint_ms=%.1f peak_rss_kb=%ld rss_kb=%ld rss_anon_kb=%ld rss_file_kb=%ld runs=%d\n",
                    programs[p].c_str(), median(paint), median(peak), median(resident), median(anonymous),
                    median(file), runs);
    }
    return 0;
}
