// What running programs cost over the same stretch of time: CPU time and
// wake-ups of each, by thread.
//
//   measure_usage SECONDS LABEL=PID [LABEL=PID ...]
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/process_usage.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure_usage SECONDS LABEL=PID [LABEL=PID ...]\n");
        return 2;
    }
    const int seconds = std::atoi(argv[1]);
    struct Watched {
        std::string label;
        pid_t pid;
        bench::ProcessUsage before;
    };
    std::vector<Watched> watched;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // Splits at the first '=': "ui=1234" gives the label "ui" and the pid 1234, and atol turns
        // a pid that is not a number into 0.
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "measure_usage: expected LABEL=PID, got %s\n", argv[i]);
            return 2;
        }
        watched.push_back({argument.substr(0, equals), static_cast<pid_t>(std::atol(argv[i] + equals + 1)), {}});
    }
    // Every baseline is taken before the one shared sleep, so all the processes are measured over
    // the same stretch of time.
    for (Watched& w : watched) w.before = bench::readUsage(w.pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::printf("seconds=%d\n", seconds);
    for (const Watched& w : watched) {
        const auto after = bench::readUsage(w.pid);
        // An empty reading means the process has ended; lines already printed for earlier
        // processes stay, and the exit status is 1.
        if (after.empty()) {
            std::fprintf(stderr, "measure_usage: %s (%d) ended\n", w.label.c_str(), w.pid);
            return 1;
        }
        // Reports the usage between the baseline and this reading, under the process's label.
        bench::printUsage(stdout, w.label.c_str(), bench::usageBetween(w.before, after));
    }
    return 0;
}
