// Message processing during a run: about every 10 ms, with few clock reads between fast items.
#include "framework/MessagePacer.h"

#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

struct TPacing {
    int Rounds = 0; // rounds of message processing
    int ClockReads = 0;
};

// Calls the pacer as the host does after each of `calls` items that take `step` seconds each.
TPacing Drive(int calls, double step) {
    TMessagePacer pacer;
    double now = 0;
    pacer.Start(now);
    TPacing pacing;
    for (int i = 0; i < calls; ++i) {
        now += step;
        if (!pacer.Tick()) continue;
        ++pacing.ClockReads;
        if (pacer.Check(now)) ++pacing.Rounds;
    }
    return pacing;
}

struct TPacingCase {
    std::string Name;
    int Calls;
    double Step;
    int Rounds;
    int MaxClockReads;
};

class Pacing : public ::testing::TestWithParam<TPacingCase> {};

TEST_P(Pacing, RoundsEveryTenMillisecondsWithFewClockReads) {
    const TPacing pacing = Drive(GetParam().Calls, GetParam().Step);
    EXPECT_NEAR(pacing.Rounds, GetParam().Rounds, 1);
    EXPECT_LE(pacing.ClockReads, GetParam().MaxClockReads);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pacing,
                         ::testing::Values(
                             // A million items of 20 ns: 20 ms, two rounds, the clock read rarely.
                             TPacingCase{"a million fast items", 1000000, 20e-9, 2, 4000},
                             // Items of 6 ms: the clock after every item, a round after every second.
                             TPacingCase{"slow items", 100, 0.006, 50, 100},
                             // Items of 100 ms: a round after every item.
                             TPacingCase{"items slower than a round", 20, 0.1, 20, 20}),
                         TNamedCase());

TEST(Pacer, ASlowItemAfterFastOnesIsSeenAtTheNextRead) {
    TMessagePacer pacer;
    pacer.Start(0);
    double now = 0;
    for (int i = 0; i < 100000; ++i) {
        now += 1e-8;
        if (pacer.Tick()) pacer.Check(now);
    }
    EXPECT_EQ(pacer.Stride(), TMessagePacer::MaxStride);
    // One slow item: the stride falls back to one at the next clock read.
    while (!pacer.Tick()) {
    }
    now += 0.5;
    EXPECT_TRUE(pacer.Check(now));
    EXPECT_EQ(pacer.Stride(), 1);
}

} // namespace
