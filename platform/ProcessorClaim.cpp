// The claim works on the threads listed in /proc/self/task: on Linux, sched_setaffinity with a
// thread's id sets that thread's processors alone.
#include "platform/ProcessorClaim.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tarn {
namespace {

std::mutex& claimLock() {
    static std::mutex lock;
    return lock;
}

// The ids of the process's threads but the caller.
std::vector<pid_t> otherThreads() {
    std::vector<pid_t> threads;
    DIR* folder = ::opendir("/proc/self/task");
    if (!folder) return threads;
    const pid_t self = ::gettid();
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t id = static_cast<pid_t>(std::atoi(entry->d_name));
        if (id > 0 && id != self) threads.push_back(id);
    }
    ::closedir(folder);
    return threads;
}

}  // namespace

bool ProcessorClaim::enabled() {
    static const bool on = [] {
        const char* value = std::getenv("TARN_PROCESSOR_CLAIM");
        return !(value && std::strcmp(value, "0") == 0);
    }();
    return on;
}

ProcessorClaim::ProcessorClaim(bool wanted) {
    if (!wanted || !enabled()) return;
    if (::sched_getaffinity(0, sizeof own_, &own_) != 0 || CPU_COUNT(&own_) < 2) return;
    const int processor = ::sched_getcpu();
    if (processor < 0 || processor >= CPU_SETSIZE || !CPU_ISSET(processor, &own_)) return;
    if (!claimLock().try_lock()) return;

    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    if (::sched_setaffinity(0, sizeof only, &only) != 0) {
        claimLock().unlock();
        return;
    }
    processor_ = processor;
    seen_ = otherThreads();
    for (const pid_t thread : seen_) {
        Moved moved{thread, {}};
        // A thread that has ended meanwhile is skipped.
        if (::sched_getaffinity(thread, sizeof moved.processors, &moved.processors) != 0) continue;
        cpu_set_t rest = moved.processors;
        CPU_CLR(processor, &rest);
        // A thread held to this processor alone stays there; one already off it is left alone.
        if (CPU_COUNT(&rest) == 0 || CPU_EQUAL(&rest, &moved.processors)) continue;
        if (::sched_setaffinity(thread, sizeof rest, &rest) == 0) moved_.push_back(moved);
    }
}

ProcessorClaim::~ProcessorClaim() {
    if (!held()) return;
    (void)::sched_setaffinity(0, sizeof own_, &own_);
    for (const pid_t thread : otherThreads()) {
        cpu_set_t processors;
        const auto moved = std::find_if(moved_.begin(), moved_.end(),
                                        [thread](const Moved& m) { return m.thread == thread; });
        if (moved != moved_.end()) {
            processors = moved->processors;
        } else {
            if (std::find(seen_.begin(), seen_.end(), thread) != seen_.end()) continue;  // left as it was
            // Born during the claim: it inherited its maker's narrowed processors.
            if (::sched_getaffinity(thread, sizeof processors, &processors) != 0) continue;
            if (CPU_ISSET(processor_, &processors)) continue;
            CPU_SET(processor_, &processors);
        }
        (void)::sched_setaffinity(thread, sizeof processors, &processors);
    }
    claimLock().unlock();
}

}  // namespace tarn
