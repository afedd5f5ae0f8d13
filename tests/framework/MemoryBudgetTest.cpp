/*
 * Checks the reading of memory sizes from text and their display, from tables of accepted and
 * refused input.
 */
#include "framework/MemoryBudget.h"

#include <gtest/gtest.h>

TEST(MemoryBudget, SizesReadAsUsersWriteThem) {
    // Units are powers of 1024 in either case of letter, so "64K" is 65536. The last entry, 2^63,
    // is the largest size accepted; one byte more is refused below.
    const std::pair<const char*, uint64_t> good[] = {
        {"1", 1},
        {"512", 512},
        {"64K", 64 << 10},
        {"64k", 64 << 10},
        {"16M", 16 << 20},
        {"16MiB", 16 << 20},
        {"16mb", 16 << 20},
        {"6G", uint64_t(6) << 30},
        {"2T", uint64_t(2) << 40},
        {"9223372036854775808", uint64_t(1) << 63},
    };
    for (const auto& [text, bytes] : good) {
        uint64_t got = 0;
        EXPECT_TRUE(ParseMemorySize(text, got)) << text;
        EXPECT_EQ(got, bytes) << text;
    }
    for (const char* text : {"", "0", "0K", "-1", "1.5G", "G", "12X", "12 M", "12MM", "9223372036854775809",
                             "99999999999T", "12Mx"}) {
        // A value no case would give, to show that a refused text leaves the caller's variable
        // untouched.
        uint64_t got = 7;
        EXPECT_FALSE(ParseMemorySize(text, got)) << text;
        EXPECT_EQ(got, 7u) << text;
    }
}

TEST(MemoryBudget, LimitsShowInWholeUnitsWhereTheyHaveThem) {
    EXPECT_EQ(MemorySizeText(uint64_t(6) << 30), "6 GiB");
    EXPECT_EQ(MemorySizeText(512 << 20), "512 MiB");
    EXPECT_EQ(MemorySizeText(100), "100 bytes");
    // This is exactly 1536 MiB, yet it shows as a fraction of the larger unit. One byte over 3 GiB
    // likewise gives "3.00 GiB" instead of "3 GiB".
    EXPECT_EQ(MemorySizeText(3 << 29), "1.50 GiB");
    EXPECT_EQ(MemorySizeText((uint64_t(3) << 30) + 1), "3.00 GiB");
    EXPECT_GT(DefaultMemoryLimit(), uint64_t(0));
}
