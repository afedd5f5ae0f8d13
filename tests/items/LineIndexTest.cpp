#include "items/LineIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using LineIndex::TScan;

std::vector<uint32_t> NaiveLineEnds(const std::string& text) {
    std::vector<uint32_t> ends;
    for (size_t at = 0; at < text.size(); ++at)
        if (text[at] == '\n') ends.push_back(static_cast<uint32_t>(at));
    return ends;
}

// Scans text placed misalign bytes into a heap block that ends where the text ends, so that the
// sanitizers see any read past its end; room: how many offsets it may write.
std::vector<uint32_t> ScannedLineEnds(TScan scan, const std::string& text, size_t misalign, size_t room,
                                      size_t& scanned) {
    std::vector<char> block(misalign + text.size());
    text.copy(block.data() + misalign, text.size());
    std::vector<uint32_t> ends(room);
    const size_t count =
        LineIndex::FindLineEndsWith(scan, block.data() + misalign, text.size(), ends.data(), room, scanned);
    ends.resize(count);
    return ends;
}

const char* ScanName(TScan scan) {
    switch (scan) {
    case TScan::Word: return "word";
    case TScan::Sse2: return "sse2";
    case TScan::Avx2: return "avx2";
    }
    return "?";
}

// Texts of every length up to 200: plain letters with LF at one position, LF everywhere, CR LF
// pairs around the vector widths, and random mixes of LF, CR and other bytes (0x8a is LF with its
// top bit set, and 0x0b one above it, both to catch a loose byte test).
std::vector<std::pair<std::string, std::string>> Texts() {
    std::vector<std::pair<std::string, std::string>> texts;
    std::mt19937 random(23);
    const char mix[] = {'\n', '\r', 'a', '\x8a', '\x0b', '\x09', '\0', '\xff'};
    for (size_t length = 0; length <= 200; ++length) {
        texts.push_back({"letters of " + std::to_string(length), std::string(length, 'x')});
        texts.push_back({"line feeds of " + std::to_string(length), std::string(length, '\n')});
        for (size_t at = 0; at < length; ++at) {
            std::string one(length, 'y');
            one[at] = '\n';
            texts.push_back({"one LF at " + std::to_string(at) + " of " + std::to_string(length), one});
        }
        for (size_t edge : {8, 16, 32, 64, 128}) {
            if (edge > length) break;
            std::string pairs(length, 'z');
            pairs[edge - 1] = '\r';
            if (edge < length) pairs[edge] = '\n';
            if (edge >= 2) pairs[edge - 2] = '\n';
            texts.push_back(
                {"CR LF across " + std::to_string(edge) + " of " + std::to_string(length), pairs});
        }
        std::string mixed(length, ' ');
        for (char& c : mixed)
            c = mix[random() % sizeof mix];
        texts.push_back({"mixed of " + std::to_string(length), mixed});
    }
    return texts;
}

} // namespace

TEST(LineIndex, EveryScanFindsWhatANaiveScanFinds) {
    const auto texts = Texts();
    for (TScan scan : {TScan::Word, TScan::Sse2, TScan::Avx2}) {
        if (!LineIndex::Available(scan)) continue;
        for (const auto& [name, text] : texts)
            for (size_t misalign : {0, 1, 7, 31}) {
                SCOPED_TRACE(std::string(ScanName(scan)) + ", " + name + ", " + std::to_string(misalign) +
                             " bytes in");
                size_t scanned = 0;
                ASSERT_EQ(ScannedLineEnds(scan, text, misalign, text.size(), scanned), NaiveLineEnds(text));
                ASSERT_EQ(scanned, text.size());
            }
    }
}

// With less room than there are line ends, a scan gives the first ones and tells where the first
// one left out lies.
TEST(LineIndex, AScanStopsWhereItsRoomRunsOut) {
    const auto texts = Texts();
    for (TScan scan : {TScan::Word, TScan::Sse2, TScan::Avx2}) {
        if (!LineIndex::Available(scan)) continue;
        for (const auto& [name, text] : texts) {
            const std::vector<uint32_t> all = NaiveLineEnds(text);
            for (size_t room : {1, 2, 7, 8, 9, 16, 17, 63, 64, 65, 100}) {
                SCOPED_TRACE(std::string(ScanName(scan)) + ", " + name + ", room for " +
                             std::to_string(room));
                size_t scanned = 0;
                const std::vector<uint32_t> ends = ScannedLineEnds(scan, text, 3, room, scanned);
                ASSERT_LE(ends.size(), room);
                ASSERT_EQ(ends, std::vector<uint32_t>(all.begin(), all.begin() + ends.size()));
                if (ends.size() < all.size()) {
                    ASSERT_EQ(ends.size(), room);
                    ASSERT_EQ(scanned, all[ends.size()]);
                } else {
                    ASSERT_EQ(scanned, text.size());
                }
            }
        }
    }
}

TEST(LineIndex, TheChosenScanRunsHere) {
    EXPECT_TRUE(LineIndex::Available(LineIndex::Best()));
    const std::string text = "a\r\nb\n\nccc";
    std::vector<uint32_t> ends(text.size());
    size_t scanned = 0;
    ends.resize(LineIndex::FindLineEnds(text.data(), text.size(), ends.data(), ends.size(), scanned));
    EXPECT_EQ(ends, (std::vector<uint32_t>{2, 4, 5}));
}
