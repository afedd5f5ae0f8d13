// The figures a reading item shows: the share of the file read, the rate and the time left.
#include "framework/ReadProgress.h"

#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

// These are 64-bit, so that products such as 3 * 1024 * GiB in the cases below do not overflow.
constexpr uint64_t KiB = 1024;
constexpr uint64_t MiB = 1024 * KiB;
constexpr uint64_t GiB = 1024 * MiB;

struct TFigureCase {
    std::string Name;
    // Given in braces as the bytes read, whether the total is known, and the total, which is 0 for
    // a stream.
    TReadProgress Progress;
    // Time spent reading so far; the rate is the bytes read divided by it. At 0 there is no rate
    // to show, so the text ends after the bytes.
    double Seconds;
    std::string Short; // the item's title
    std::string Text;  // the status bar's and the runner's
};

class ReadFigure : public ::testing::TestWithParam<TFigureCase> {};

// Both texts are made from the same figure, so the title and the status bar cannot disagree about
// the share read.
TEST_P(ReadFigure, GivesTheShareTheRateAndTheTimeLeft) {
    const TReadFigure figure = ReadFigureOf(GetParam().Progress, GetParam().Seconds);
    EXPECT_EQ(ReadFigureShortText(figure), GetParam().Short);
    EXPECT_EQ(ReadFigureText(figure), GetParam().Text);
}

// The time left is the bytes still to come divided by the rate so far. After 256 of 1024 bytes in
// 1 s, 768 remain at 256 bytes/s, which is 3 s. After 1 MiB of 1 GiB, 1023 MiB remain at 1 MiB/s:
// 1023 s, or 17 min 03 s. A file that grew past its known size is held at 100% with 0 s left.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFigure,
    ::testing::Values(
        TFigureCase{"nothing read yet", {0, true, 2 * GiB}, 0, "0% read", "0 bytes of 2.00 GiB (0%)"},
        TFigureCase{"a quarter after a second",
                    {256, true, KiB},
                    1,
                    "25% read",
                    "256 bytes of 1.00 KiB (25%), 256 bytes/s, 3 s left"},
        // Rounded down: 100% only once every byte is out; the time left rounded up.
        TFigureCase{"one byte short of the end",
                    {999, true, 1000},
                    1,
                    "99% read",
                    "999 bytes of 1000 bytes (99%), 999 bytes/s, 1 s left"},
        TFigureCase{"read to the end",
                    {KiB, true, KiB},
                    2,
                    "100% read",
                    "1.00 KiB of 1.00 KiB (100%), 512 bytes/s, 0 s left"},
        TFigureCase{"a file that grew while it was read",
                    {1500, true, 1000},
                    1,
                    "100% read",
                    "1.46 KiB of 1000 bytes (100%), 1.46 KiB/s, 0 s left"},
        TFigureCase{"minutes left",
                    {MiB, true, GiB},
                    1,
                    "0% read",
                    "1.00 MiB of 1.00 GiB (0%), 1.00 MiB/s, 17 min 03 s left"},
        TFigureCase{"hours left",
                    {100 * KiB, true, GiB},
                    10,
                    "0% read",
                    "100 KiB of 1.00 GiB (0%), 10.0 KiB/s, 29 h 07 min left"},
        TFigureCase{"a stream", {3 * MiB, false, 0}, 2, "3.00 MiB read", "3.00 MiB read, 1.50 MiB/s"},
        TFigureCase{"a stream that has given nothing yet", {0, false, 0}, 0, "0 bytes read", "0 bytes read"},
        TFigureCase{"a stream that waits", {0, false, 0}, 5, "0 bytes read", "0 bytes read, 0 bytes/s"},
        TFigureCase{
            "terabytes", {3 * 1024 * GiB, false, 0}, 1024, "3.00 TiB read", "3.00 TiB read, 3.00 GiB/s"}),
    TNamedCase());

TEST(ReadFigure, TheFractionFollowsTheBytesAndAStreamHasNone) {
    EXPECT_DOUBLE_EQ(ReadFigureOf({300, true, 1000}, 1).Fraction, 0.3);
    // Without a total there is nothing to divide by, so the fraction stays 0 however much has been
    // read.
    EXPECT_DOUBLE_EQ(ReadFigureOf({300, false, 0}, 1).Fraction, 0);
    // A negative value marks the time left as unknown, which keeps it apart from the 0 of a file
    // read to its end.
    EXPECT_LT(ReadFigureOf({300, false, 0}, 1).SecondsLeft, 0);
}

} // namespace
