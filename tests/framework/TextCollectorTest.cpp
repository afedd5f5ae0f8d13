// A fold's entries, collected in blocks, join into exactly the text their concatenation is,
// however their sizes fall against the block size.
#include "framework/TextCollector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const size_t Block = TTextCollector::BlockSize;

std::string Entry(size_t size, char c) {
    return std::string(size, c);
}

// The sizes are chosen around the block's end: Block - 1 and one byte fill it exactly, Block - 2
// and three bytes pass it by one. In the last case three entries of Block / 3 + 1 are always more
// than a block, so the ends fall at changing places within the entries.
TEST(TextCollector, JoinsWhatItCollectedByteForByte) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Entries;
    };
    const TCase cases[] = {
        {"nothing", {}},
        {"empty entries", {"", "", ""}},
        {"small entries", {"a\r\n", "b\n", "", "c"}},
        {"one block exactly", {Entry(Block - 1, 'a'), "b"}},
        {"an entry across the block's end", {Entry(Block - 2, 'a'), "bcd", "e"}},
        {"an entry longer than a block", {"x", Entry(Block + 5, 'y'), "z"}},
        {"many blocks", std::vector<std::string>(40, Entry(Block / 3 + 1, 'q'))},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextCollector collector;
        std::string expected;
        for (const std::string& entry : c.Entries) {
            collector.Append(entry);
            expected += entry;
        }
        EXPECT_EQ(collector.Size(), expected.size());
        // Text already in the target must be replaced, not added to.
        std::string joined = "old";
        collector.TakeJoined(joined);
        EXPECT_EQ(joined, expected);
        EXPECT_TRUE(collector.Empty());
        // Taking the text leaves the collector empty and ready for use, so the second round must
        // give "again" with nothing of the first.
        collector.Append("again");
        collector.TakeJoined(joined);
        EXPECT_EQ(joined, "again");
    }
}

} // namespace
