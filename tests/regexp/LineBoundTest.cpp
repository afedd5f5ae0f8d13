/*
 * Checks the choice between one search over many lines and a search per line. The pattern table
 * feeds both tests: the first compares the verdict of MatchesWithinLines with the table, the
 * second runs TestLines over the sample texts and compares its marks with those Test gives line by
 * line. TestLines may decline by returning false, so the second test also checks when it is
 * allowed to and when it must not.
 */
#include "regexp/LineBound.h"
#include "regexp/RegExp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TPatternCase {
    const char* Pattern;
    bool WithinLines;
};

// Patterns one search over many lines may take, and patterns it must leave to a search per line.
const TPatternCase PatternCases[] = {
    {"ERROR|WARN", true},
    {"a", true},
    {"", true},
    {"x*", true},
    {"[aeiou]+", true},
    {"[A-Za-z_0-9]{2,5}?", true},
    {"(ab|c)+", true},
    {"(?:ab)*c", true},
    {"\\d+-\\d+", true},
    {"\\w\\t\\f\\e\\a", true},
    {"\\.\\$\\^\\[\\(\\\\", true},
    {"[\\d\\w.,-]", true},
    {"[a-c-e]", true},
    {"[!-~]", true},
    {"é|ß", true},
    {"a{", true},
    {"^a", false},
    {"a$", false},
    {"a.b", false},
    {"\\bword", false},
    {"\\Bx", false},
    {"\\Aa", false},
    {"a\\z", false},
    {"a\\Z", false},
    {"\\Ga", false},
    {"a\\Kb", false},
    {"a(?=b)", false},
    {"a(?!b)", false},
    {"(?<=a)b", false},
    {"(?<!a)b", false},
    {"(a)\\1", false},
    {"(?<n>a)\\k<n>", false},
    {"(*COMMIT)a", false},
    {"(*UTF)a", false},
    {"(?i)a", false},
    {"(?s)a", false},
    {"(?>a+)b", false},
    {"(?|a|b)", false},
    {"\\s", false},
    {"\\S", false},
    {"\\R", false},
    {"\\v", false},
    {"\\h", false},
    {"\\X", false},
    {"\\C", false},
    {"\\p{L}", false},
    {"\\n", false},
    {"\\r", false},
    {"\\x0a", false},
    {"\\u000a", false},
    {"\\012", false},
    {"\\D", false},
    {"\\W", false},
    {"\\Qa\\E", false},
    {"a\n", false},
    {"a\r", false},
    {"[[:space:]]", false},
    {"[[:alpha:]]", false},
    {"[^a]", false},
    {"[]a]", false},
    {"[\\t-z]", false},
    {"[\\x01-z]", false},
    {"[\\n]", false},
    {"[\\s]", false},
    {"[a\\r]", false},
    {"[\\d-z]", false},
    {"[a-", false},
    {"a\\", false},
};

// Lines built to catch a wrong choice: matches that touch a line end, empty lines, CR LF, a
// last line, and one line that is not UTF-8.
const std::string LineTexts[] = {
    "ab\nba\r\n\n\r\ncab\na\n",
    "ERROR here\nno\nWARN\r\n\r\nxWARNx\n",
    "word\nsword\n words\n12-34\n1-\n-2\n",
    "e\xcc\x81\n\xc3\xa9t\xc3\xa9\n\xc3\x9f\nfoo\n",
    "fine\n\xff\xfe broken ab\nab\n",
    "\t\f\x1b\x07\nwx\n",
};

// Gives the offset of each '\n' itself, not of the byte after it: "ab\nba\n" gives 2 and 5. Text
// behind the last '\n' would get no entry, and the samples all end in one.
std::vector<uint32_t> LineEnds(const std::string& text) {
    std::vector<uint32_t> ends;
    for (size_t at = 0; at < text.size(); ++at)
        if (text[at] == '\n') ends.push_back(static_cast<uint32_t>(at));
    return ends;
}

std::vector<unsigned char> MarksOfTest(TRegExp& regExp, const std::string& text, size_t first) {
    std::vector<unsigned char> marks;
    size_t start = 0;
    size_t line = 0;
    for (uint32_t end : LineEnds(text)) {
        // The line goes to Test with its '\n'. Lines before first get no mark but still move start
        // on: for "ab\nba\n" and first 1, the one mark is for "ba\n", taken from offset 3.
        if (line++ >= first) marks.push_back(regExp.Test(text.substr(start, end + 1 - start)) ? 1 : 0);
        start = end + 1;
    }
    return marks;
}

} // namespace

TEST(LineBound, ThePatternsOneSearchMayTake) {
    for (const TPatternCase& c : PatternCases) {
        SCOPED_TRACE(c.Pattern);
        // The verdict comes from the pattern's text alone, so one that does not compile, such as
        // "[a-", needs an answer as well, and it is false.
        EXPECT_EQ(MatchesWithinLines(c.Pattern), c.WithinLines);
    }
}

TEST(LineBound, OneSearchMarksTheLinesTestMatchesOrDeclines) {
    for (const TPatternCase& c : PatternCases) {
        for (bool ignoreCase : {false, true}) {
            TRegExp regExp;
            regExp.SetPattern(c.Pattern);
            regExp.SetIgnoreCase(ignoreCase);
            try {
                regExp.Compile();
            } catch (const std::exception&) {
                continue; // a pattern that does not compile never reaches a run
            }
            for (const std::string& text : LineTexts) {
                const std::vector<uint32_t> ends = LineEnds(text);
                // Starting at each line in turn shows that marks are counted from first and that
                // the lines before it have no influence.
                for (size_t first = 0; first < ends.size(); ++first) {
                    const size_t from = first ? ends[first - 1] + 1 : 0;
                    // Looking for \xff is enough, as the one sample that is not UTF-8 holds that
                    // byte. Its bad line spans offsets 5 to 17, so from first 2 on, where from is
                    // 18, the rest counts as UTF-8.
                    const bool utf8 = text.find('\xff', from) == std::string::npos;
                    SCOPED_TRACE(std::string(c.Pattern) + (ignoreCase ? " ignoring case" : "") + " on " +
                                 text + " from line " + std::to_string(first));
                    std::vector<unsigned char> marks;
                    const bool marked = regExp.TestLines(text.data(), ends.data(), first, ends.size(), marks);
                    // Lines that are not UTF-8 may still be marked at once by a pattern that
                    // matches alike byte by byte; whatever is marked must be what Test says.
                    EXPECT_TRUE(c.WithinLines || !marked);
                    // A pattern the table allows must not be declined on UTF-8 lines; on other
                    // lines either answer will do.
                    EXPECT_TRUE(!c.WithinLines || !utf8 || marked);
                    if (marked) {
                        EXPECT_EQ(marks, MarksOfTest(regExp, text, first));
                    }
                }
            }
        }
    }
}
