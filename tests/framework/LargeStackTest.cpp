#include "framework/LargeStack.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Uses about a kilobyte of stack per level, so that a deep call needs far more than a thread's
// usual 8 MiB.
int Descend(int levels) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(levels);
    if (levels == 0) return frame[0];
    return Descend(levels - 1) + 1 + frame[0] * 0;
}

} // namespace

TEST(LargeStack, DeepRecursionHasRoom) {
    int result = -1;
    RunOnLargeStack([&] { result = Descend(100000); });
    EXPECT_EQ(result, 100000);
}

TEST(LargeStack, AnExceptionReachesTheCaller) {
    EXPECT_THROW(RunOnLargeStack([] { throw std::runtime_error("on the large stack"); }), std::runtime_error);
    int after = 0;
    RunOnLargeStack([&] { after = 1; });
    EXPECT_EQ(after, 1) << "a stack left by an exception does not spoil the next one";
}

TEST(LargeStack, WorkStartedThereRunsNestedWorkInPlace) {
    int depth = 0;
    RunOnLargeStack([&] {
        ++depth;
        RunOnLargeStack([&] { ++depth; });
    });
    EXPECT_EQ(depth, 2);
}
