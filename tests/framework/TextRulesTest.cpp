// The program's text rules: line ends, code pages, and how much of a growing text can be shown.
#include "framework/TextRules.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

struct TShowableCase {
    std::string Name;
    std::string Text;
    // True when no more text will follow, so nothing is held back to wait for its other half.
    bool Final;
    // Counted in bytes, not characters.
    size_t Length;
};

class Showable : public ::testing::TestWithParam<TShowableCase> {};

TEST_P(Showable, WholeCharactersAndLineEnds) {
    EXPECT_EQ(ShowableLength(GetParam().Text, GetParam().Final), GetParam().Length);
}

// A CR at the end waits because an LF may follow it, and a cut character waits for its missing
// bytes: "a\xE2\x82" shows 1 byte while the text grows, but all 3 once it is final. The byte FF
// can't begin a UTF-8 character, so no later byte would complete it and it counts at once.
INSTANTIATE_TEST_SUITE_P(Cases, Showable,
                         ::testing::Values(TShowableCase{"ascii", "abc", false, 3},
                                           TShowableCase{"cr held back", "ab\r", false, 2},
                                           TShowableCase{"cr of a final text", "ab\r", true, 3},
                                           TShowableCase{"cr lf", "ab\r\n", false, 4},
                                           TShowableCase{"lead byte held back", "a\xC3", false, 1},
                                           TShowableCase{"two-byte character", "a\xC3\xA9", false, 3},
                                           TShowableCase{"three-byte character cut", "a\xE2\x82", false, 1},
                                           TShowableCase{"cut character of a final text", "a\xE2\x82", true,
                                                         3},
                                           TShowableCase{"byte that leads nothing", "\xFF", false, 1},
                                           TShowableCase{"empty", "", false, 0}),
                         TNamedCase());

struct TLineEndCase {
    std::string Name;
    std::string Text;
    std::string Shown; // every line end LF, as a text widget shows it
};

class LineEnds : public ::testing::TestWithParam<TLineEndCase> {};

TEST_P(LineEnds, ShowAsLf) {
    EXPECT_EQ(LineEndsToLf(GetParam().Text), GetParam().Shown);
}

// CR LF is one line end, and so is a CR or LF alone. In "a\r\r\nb" the first CR stands alone and
// the second pairs with the LF, which makes two. A CR at the end is converted too, with no wait
// for an LF.
INSTANTIATE_TEST_SUITE_P(Cases, LineEnds,
                         ::testing::Values(TLineEndCase{"cr lf", "a\r\nb", "a\nb"},
                                           TLineEndCase{"lone lf", "a\nb", "a\nb"},
                                           TLineEndCase{"lone cr", "a\rb", "a\nb"},
                                           TLineEndCase{"cr cr lf", "a\r\r\nb", "a\n\nb"},
                                           TLineEndCase{"trailing cr", "a\r", "a\n"}),
                         TNamedCase());

// The bytes are judged as a whole: C3 A9 is valid UTF-8 and stays, but E9 followed by CR or a
// space is not, so that text is converted as Windows-1252. Line ends come through both ways
// unchanged, unlike in LineEndsToLf.
TEST(TextFiles, Utf8StaysAnythingElseIsWindows1252AndLineEndsStay) {
    EXPECT_EQ(TextFromFileBytes("caf\xC3\xA9\n"), "caf\xC3\xA9\n");
    EXPECT_EQ(TextFromFileBytes("a\r\nb\rc\n"), "a\r\nb\rc\n");
    EXPECT_EQ(TextFromFileBytes("caf\xE9\r\nx\ry\n"), "caf\xC3\xA9\r\nx\ry\n");
    // 80 is the euro sign in Windows-1252, which takes three bytes in UTF-8.
    EXPECT_EQ(TextFromFileBytes("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    // Windows-1252 assigns no character to 81; it becomes the control character U+0081 and is not
    // dropped.
    EXPECT_EQ(Windows1252ToUtf8("\x81\x9F"), "\xC2\x81\xC5\xB8");
}

} // namespace
