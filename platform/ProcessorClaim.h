// A processor kept for a search while it runs. The computer's search shares the machine with
// the window's drawing (the main thread, the GL driver's rasterising threads); left to the
// scheduler, the two can end up on one processor while the other idles, and a search of 15 ms
// then waits a whole scheduler tick (4 ms) or more for its turn. While a claim lives, the
// thread that made it is held to the processor it was running on, and every other thread of
// the process is kept off that processor; when the claim ends, each gets back the processors
// it had. Nothing is done where the process may use one processor only, nor while another
// claim lives (the second search simply shares, as before).
//
// Made and ended on the same thread. Threads born during the claim (from a thread kept off
// the processor) get the processor back at its end too.
#pragma once

#include <sched.h>
#include <sys/types.h>

#include <vector>

namespace tarn {

class ProcessorClaim {
public:
    explicit ProcessorClaim(bool wanted = true);
    ~ProcessorClaim();
    ProcessorClaim(const ProcessorClaim&) = delete;
    ProcessorClaim& operator=(const ProcessorClaim&) = delete;

    // Whether the processor is held: false where there was nothing to claim.
    bool held() const { return processor_ >= 0; }
    int processor() const { return processor_; }

    // Claims are made unless the environment variable TARN_PROCESSOR_CLAIM is "0" when the
    // first is asked for (for measuring what they bring).
    static bool enabled();

private:
    struct Moved {
        pid_t thread;
        cpu_set_t processors;  // what it had before the claim
    };
    int processor_ = -1;
    cpu_set_t own_{};  // the claiming thread's processors before the claim
    std::vector<Moved> moved_;
    std::vector<pid_t> seen_;  // the other threads when the claim began
};

}  // namespace tarn
