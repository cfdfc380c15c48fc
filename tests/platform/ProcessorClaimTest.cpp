// The processor claim: the claiming thread alone on its processor while the claim lives, the
// other threads off it, and everyone's processors as they were afterwards, including threads
// born during the claim; nothing done with one processor, twice, or when not wanted.
#include "platform/ProcessorClaim.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tarn;

namespace {

cpu_set_t processorsOf(pid_t thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(::sched_getaffinity(thread, sizeof set, &set), 0);
    return set;
}

cpu_set_t just(int processor) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    return set;
}

// A thread that publishes its id and then runs the jobs it is given until it is dropped.
class Helper {
public:
    Helper() : thread_([this] { run(); }) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return id_ != 0; });
    }
    ~Helper() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    pid_t id() const { return id_; }
    // Runs `job` on the helper thread and waits for it.
    void on(const std::function<void()>& job) {
        std::unique_lock lock(mutex_);
        job_ = job;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !job_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        id_ = ::gettid();
        changed_.notify_all();
        for (;;) {
            changed_.wait(lock, [this] { return ending_ || job_; });
            if (ending_) return;
            job_();
            job_ = nullptr;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    pid_t id_ = 0;
    bool ending_ = false;
    std::thread thread_;
};

class ProcessorClaimTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProcessorClaim::enabled()) << "TARN_PROCESSOR_CLAIM=0 is set";
        before = processorsOf(0);
        if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "the test process may use one processor only";
    }

    cpu_set_t before{};
};

TEST_F(ProcessorClaimTest, KeepsTheOtherThreadsOffTheClaimedProcessorUntilItEnds) {
    Helper other;
    int processor = -1;
    {
        const ProcessorClaim claim;
        ASSERT_TRUE(claim.held());
        processor = claim.processor();
        EXPECT_TRUE(CPU_ISSET(processor, &before));
        const cpu_set_t mine = processorsOf(0), only = just(processor);
        EXPECT_TRUE(CPU_EQUAL(&mine, &only));
        const cpu_set_t others = processorsOf(other.id());
        EXPECT_FALSE(CPU_ISSET(processor, &others));
        EXPECT_EQ(CPU_COUNT(&others), CPU_COUNT(&before) - 1);
        // A second claim, here or on another thread, leaves the first alone.
        const ProcessorClaim second;
        EXPECT_FALSE(second.held());
        bool heldThere = true;
        other.on([&heldThere] { heldThere = ProcessorClaim().held(); });
        EXPECT_FALSE(heldThere);
    }
    // Every thread has its processors back.
    const cpu_set_t mine = processorsOf(0);
    EXPECT_TRUE(CPU_EQUAL(&mine, &before));
    const cpu_set_t others = processorsOf(other.id());
    EXPECT_TRUE(CPU_EQUAL(&others, &before));

}

TEST_F(ProcessorClaimTest, LeavesThreadsHeldToOneProcessorWhereTheyAre) {
    // One thread held to each processor (of the first few): whichever the claim takes, the one
    // held there has nowhere else to go, and the others are already off it.
    std::vector<std::unique_ptr<Helper>> held;
    std::vector<int> where;
    for (int processor = 0; processor < CPU_SETSIZE && held.size() < 8; ++processor) {
        if (!CPU_ISSET(processor, &before)) continue;
        held.push_back(std::make_unique<Helper>());
        where.push_back(processor);
        const cpu_set_t only = just(processor);
        ASSERT_EQ(::sched_setaffinity(held.back()->id(), sizeof only, &only), 0);
    }
    auto expectInPlace = [&] {
        for (std::size_t i = 0; i < held.size(); ++i) {
            const cpu_set_t now = processorsOf(held[i]->id()), only = just(where[i]);
            EXPECT_TRUE(CPU_EQUAL(&now, &only)) << "the thread held to processor " << where[i];
        }
    };
    {
        const ProcessorClaim claim;
        ASSERT_TRUE(claim.held());
        expectInPlace();
    }
    expectInPlace();
}

TEST_F(ProcessorClaimTest, AThreadBornDuringTheClaimGetsTheProcessorBackAtItsEnd) {
    Helper maker;
    std::unique_ptr<Helper> born;
    {
        const ProcessorClaim claim;
        ASSERT_TRUE(claim.held());
        maker.on([&born] { born = std::make_unique<Helper>(); });
        const cpu_set_t inherited = processorsOf(born->id());
        EXPECT_FALSE(CPU_ISSET(claim.processor(), &inherited));
    }
    const cpu_set_t after = processorsOf(born->id());
    EXPECT_TRUE(CPU_EQUAL(&after, &before));
}

TEST_F(ProcessorClaimTest, NothingIsClaimedWithOneProcessorOrWhenNotWanted) {
    Helper other;
    EXPECT_FALSE(ProcessorClaim(false).held());
    std::thread alone([&] {
        // Held to one processor by its caller already: there is nothing to keep others off.
        const cpu_set_t only = just(::sched_getcpu());
        ASSERT_EQ(::sched_setaffinity(0, sizeof only, &only), 0);
        const ProcessorClaim claim;
        EXPECT_FALSE(claim.held());
        const cpu_set_t others = processorsOf(other.id());
        EXPECT_TRUE(CPU_EQUAL(&others, &before));
    });
    alone.join();
}

}  // namespace
