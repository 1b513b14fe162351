/*
 * Samples a process's threads from /proc/PID/task, keyed by thread id, giving each thread's name,
 * its CPU milliseconds and its voluntary and involuntary context-switch counts. Two samples taken
 * around a stretch of work go through usageBetween to give what happened in between. total folds
 * the threads into one line, and printUsage writes that line followed by the busy threads.
 * statusKb reads one field of the process's own status file the same way a thread's counts are
 * read.
 */
#include "bench/common/process_usage.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

// An unreadable file gives an empty string, which cpuMs then fails to parse as a number.
std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The value of a "Name:\tvalue" line of a status file, -1 where missing.
long statusField(const std::filesystem::path& status, const std::string& name) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, name.size(), name) == 0 && line[name.size()] == ':')
            return std::atol(line.c_str() + name.size() + 1);
    // Also reached when the file cannot be opened, as for a thread or process that has ended.
    return -1;
}

// Nanosecond CPU time from schedstat where the kernel keeps it; otherwise
// utime + stime from stat, which counts in clock ticks (10 ms).
double cpuMs(const std::filesystem::path& thread) {
    std::istringstream schedstat(firstLine(thread / "schedstat"));
    if (unsigned long long ns = 0; schedstat >> ns) return static_cast<double>(ns) / 1e6;

    const std::string stat = firstLine(thread / "stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));  // the name may hold blanks
    std::string skipped;
    // Skips fields 3 to 13 so the next two reads land on fields 14 and 15, utime and stime; with
    // utime 150, stime 50 and 100 ticks a second the result is 200 x 1000 / 100 = 2000 ms.
    for (int field = 3; field < 14; ++field) fields >> skipped;
    unsigned long long utime = 0, stime = 0;
    fields >> utime >> stime;
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

ProcessUsage readUsage(pid_t pid) {
    ProcessUsage usage;
    std::error_code error;
    // With the error code, a process that is gone yields an empty map instead of an exception;
    // each entry's file name is a thread id.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        const auto& thread = entry.path();
        ThreadUsage& t = usage[static_cast<pid_t>(std::atol(thread.filename().c_str()))];
        t.name = firstLine(thread / "comm");
        t.cpuMs = cpuMs(thread);
        t.wakeUps = statusField(thread / "status", "voluntary_ctxt_switches");
        t.involuntarySwitches = statusField(thread / "status", "nonvoluntary_ctxt_switches");
    }
    return usage;
}

ProcessUsage usageBetween(const ProcessUsage& before, const ProcessUsage& after) {
    ProcessUsage difference = after;
    for (auto& [tid, usage] : difference) {
        const auto earlier = before.find(tid);
        // A thread absent from before keeps its absolute counts, so it counts from zero; a thread
        // found only in before is left out of the result.
        if (earlier == before.end()) continue;
        usage.cpuMs -= earlier->second.cpuMs;
        usage.wakeUps -= earlier->second.wakeUps;
        usage.involuntarySwitches -= earlier->second.involuntarySwitches;
    }
    return difference;
}

ThreadUsage total(const ProcessUsage& usage) {
    ThreadUsage sum{"all", 0, 0, 0};
    for (const auto& [tid, thread] : usage) {
        sum.cpuMs += thread.cpuMs;
        sum.wakeUps += thread.wakeUps;
        sum.involuntarySwitches += thread.involuntarySwitches;
    }
    return sum;
}

void printUsage(std::FILE* out, const char* label, const ProcessUsage& usage) {
    const ThreadUsage sum = total(usage);
    std::fprintf(out, "%s cpu_ms=%.1f wakeups=%ld involuntary=%ld\n", label, sum.cpuMs, sum.wakeUps,
                 sum.involuntarySwitches);
    for (const auto& [tid, thread] : usage) {
        // A thread with no switches of either kind is skipped even if it shows CPU time.
        if (thread.wakeUps == 0 && thread.involuntarySwitches == 0) continue;
        std::fprintf(out, "  thread %-16s cpu_ms=%.1f wakeups=%ld involuntary=%ld\n", thread.name.c_str(),
                     thread.cpuMs, thread.wakeUps, thread.involuntarySwitches);
    }
}

long statusKb(pid_t pid, const char* name) { return statusField("/proc/" + std::to_string(pid) + "/status", name); }

}  // namespace bench
