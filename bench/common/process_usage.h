// What another process costs, read from /proc: CPU time and wake-ups per
// thread, and its peak resident set.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

struct ThreadUsage {
    std::string name;
    double cpuMs = 0;
    // A voluntary switch is the thread going to sleep; it counts once it has
    // been woken again, so it stands for one wake-up.
    long wakeUps = 0;
    long involuntarySwitches = 0;
};

// By thread id.
using ProcessUsage = std::map<pid_t, ThreadUsage>;

ProcessUsage readUsage(pid_t pid);
// What each thread of `after` did since `before`; a thread born in between
// counts from zero.
ProcessUsage usageBetween(const ProcessUsage& before, const ProcessUsage& after);
ThreadUsage total(const ProcessUsage& usage);

// Prints "LABEL cpu_ms=... wakeups=... involuntary=..." and one indented line
// per thread that did anything.
void printUsage(std::FILE* out, const char* label, const ProcessUsage& usage);

// A "Name:" line of /proc/PID/status in kB (VmHWM, VmRSS, RssAnon,
// RssFile), -1 where the process is gone.
long statusKb(pid_t pid, const char* name);

}  // namespace bench
