#include "regexp/RegExp.h"
#include "framework/Utf8.h"
#include "framework/WorkMeter.h"
#include "xml/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

struct TOptions {
    bool IgnoreCase = false;
    bool Multiline = false;
    bool Global = true;
};

// A pattern with its options on a subject, and the matches expected as Positions gives them.
struct TMatchCase {
    const char* Pattern;
    std::string Subject;
    TOptions Options;
    const char* Expected;
};

void Configure(TRegExp& regExp, const std::string& pattern, TOptions options) {
    regExp.SetPattern(pattern);
    regExp.SetIgnoreCase(options.IgnoreCase);
    regExp.SetMultiLine(options.Multiline);
    regExp.SetGlobal(options.Global);
}

// Matches as "offset:length" pairs, to compare whole collections at a glance.
std::string Positions(const TMatchCollection& matches) {
    std::string text;
    for (const TMatch& match : matches) {
        if (!text.empty()) text += ' ';
        text += std::to_string(match.FirstIndex) + ':' + std::to_string(match.Length);
    }
    return text;
}

} // namespace

TEST(RegExp, ExecuteFindsMatchesAtByteOffsets) {
    const TMatchCase cases[] = {
        {"\\d+", "a12b345", {}, "1:2 4:3"},
        {"\\d+", "a12b345", {false, false, false}, "1:2"},
        {"x", "abc", {}, ""},
        // Empty matches advance one character and never repeat a position.
        {"a*?", "aaa", {}, "0:0 1:0 2:0 3:0"},
        {"b*", "abc", {}, "0:0 1:1 2:0 3:0"},
        {"", "", {}, "0:0"},
        // A multi-byte character is one character for "." and for the empty-match step.
        {".", "\xC3\xA9z", {}, "0:2 2:1"},
        {"x*", "\xE2\x82\xAC", {}, "0:0 3:0"},
        // Text that is not UTF-8 is matched byte by byte.
        {".", "\xFF\xC3", {}, "0:1 1:1"},
        // Line ends: CR, LF and CR LF all end a line for ^ and $ in multiline mode.
        {"^\\w+$", "ab\r\ncd\ref\ngh", {false, true, true}, "0:2 4:2 7:2 10:2"},
        {"^\\w+$", "ab\r\ncd", {}, ""},
        {"b$", "ab\n", {}, ""},
        {"\\w$", "ab\r\ncd", {}, "5:1"},
        {"ABC", "xabcABC", {true, false, true}, "1:3 4:3"},
        {"ABC", "xabcABC", {}, "4:3"},
        {"[]", "abc", {}, ""},
        {"\\u0041", "BA", {}, "1:1"},
        // A pattern that asks for no JIT is matched by the interpreter.
        {"(*NO_JIT)\\d+", "a12b345", {}, "1:2 4:3"},
    };
    for (const TMatchCase& c : cases) {
        TRegExp regExp;
        Configure(regExp, c.Pattern, c.Options);
        EXPECT_EQ(Positions(regExp.Execute(c.Subject)), c.Expected) << c.Pattern;
        EXPECT_EQ(regExp.Test(c.Subject), *c.Expected != 0) << c.Pattern;
        TRegExp::TScan scan(regExp, c.Subject);
        TMatchCollection scanned;
        for (TMatchPosition match; scan.Next(match);)
            scanned.push_back({match.FirstIndex, match.Length, ""});
        EXPECT_EQ(Positions(scanned), c.Expected) << c.Pattern << " (scan)";
    }
}

// After a failed try at a CR LF the next try starts at its LF, as ECMAScript tries every position;
// for ^, $ and "." a CR LF stays one line end.
TEST(RegExp, EveryPositionAfterACrIsTried) {
    const TMatchCase cases[] = {
        {"\\s\\w", "a\r\nb", {}, "2:2"},
        {"\\n\\w|\\s\\w", "a\r\nb", {}, "2:2"},
        {"(*UTF)\\s\\w", "a\r\nb", {}, "2:2"},
        {"(*LIMIT_MATCH=1000)(*UTF)\\s\\w", "a\r\nb\r\nc", {}, "2:2 5:2"},
        {"\\W\\w", "x\r\ny", {}, "2:2"},
        {"^b", "a\r\nb", {false, true, true}, "3:1"},
        {"a$", "a\r\nb", {false, true, true}, "0:1"},
        {".", "a\r\nb", {}, "0:1 3:1"},
    };
    for (const TMatchCase& c : cases) {
        TRegExp regExp;
        Configure(regExp, c.Pattern, c.Options);
        EXPECT_EQ(Positions(regExp.Execute(c.Subject)), c.Expected) << c.Pattern;
    }
    TRegExp replace;
    Configure(replace, "\\s\\w", {});
    EXPECT_EQ(replace.Replace("a\r\nb", "<$&>"), "a\r<\nb>");
}

TEST(RegExp, TestTreatsMultiByteCharactersAsOne) {
    struct TCase {
        const char* Pattern;
        std::string Subject;
        bool Found;
    };
    const TCase cases[] = {
        {"^.$", "\xC3\xA9", true},    {"^\\W$", "\xC3\xA9", true},
        {"^[^a]$", "\xC3\xA9", true}, {"^\\S\\S$", "\xC3\xA9", false},
        {"^..$", "\xFF\xFE", true},   {"ERROR|WARN", "a WARN b", true},
        {"^(?:ab)+$", "abab", true},  {"x\\b \xC3\xA9", "x \xC3\xA9 y", true},
        {"a\\.b", "a.b", true},       {"a\\.b", "axb", false},
    };
    for (const TCase& c : cases) {
        TRegExp regExp;
        Configure(regExp, c.Pattern, {});
        EXPECT_EQ(regExp.Test(c.Subject), c.Found) << c.Pattern;
    }
}

TEST(RegExp, ExecuteGivesEachMatchValue) {
    TRegExp regExp;
    Configure(regExp, "[^,]+", {});
    const TMatchCollection matches = regExp.Execute("one,\xC3\xA9t\xC3\xA9,3");
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].Value, "one");
    EXPECT_EQ(matches[1].Value, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(matches[2].Value, "3");
}

TEST(RegExp, ReplaceExpandsDollarSequences) {
    struct TCase {
        const char* Pattern;
        const char* Subject;
        const char* Replacement;
        bool Global;
        const char* Expected;
    };
    const TCase cases[] = {
        {"(\\d+)-(\\d+)", "1-22 and 333-4", "$2-$1", true, "22-1 and 4-333"},
        {"(\\d+)-(\\d+)", "1-22 and 333-4", "$2-$1", false, "22-1 and 333-4"},
        {"b", "abc", "[$&]", true, "a[b]c"},
        {"b", "abc", "[$`|$']", true, "a[a|c]c"},
        {"b", "abc", "$$", true, "a$c"},
        {"b", "abc", "$", true, "a$c"},
        {"b", "abc", "$x$", true, "a$x$c"},
        // $nn takes two digits only when that group exists, else one digit, else a plain $.
        {"(a)", "a", "$10", true, "a0"},
        {"(a)", "a", "$01", true, "a"},
        {"(a)", "a", "$2", true, "$2"},
        {"(a)", "a", "$0", true, "$0"},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", "$10$9", true, "ji"},
        // A group that did not take part gives nothing.
        {"(x)?b", "ab", "[$1]", true, "a[]"},
        {"a*", "bab", "-", true, "-b--b-"},
        {"", "ab", "-", false, "-ab"},
        {"\\s+$", "text  ", "", true, "text"},
    };
    for (const TCase& c : cases) {
        TRegExp regExp;
        Configure(regExp, c.Pattern, {false, false, c.Global});
        EXPECT_EQ(regExp.Replace(c.Subject, c.Replacement), c.Expected)
            << c.Pattern << " / " << c.Replacement;
    }
}

TEST(RegExp, SettingsTakeEffectOnTheNextUse) {
    TRegExp regExp;
    Configure(regExp, "a", {false, false, false});
    EXPECT_FALSE(regExp.Test("A"));
    regExp.SetIgnoreCase(true);
    EXPECT_TRUE(regExp.Test("A"));
    regExp.SetPattern("b");
    EXPECT_FALSE(regExp.Test("A"));
    EXPECT_EQ(regExp.Replace("bb", "c"), "cb");
    regExp.SetGlobal(true);
    EXPECT_EQ(regExp.Replace("bb", "c"), "cc");
    EXPECT_EQ(regExp.Replace("bb", "$&$&"), "bbbb");
}

TEST(RegExp, InvalidPatternNamesPatternAndOffset) {
    TRegExp regExp;
    Configure(regExp, "ab(c", {});
    try {
        regExp.Test("abc");
        FAIL() << "no error";
    } catch (const EError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("Syntax error in regular expression: ", 0), 0u) << message;
        EXPECT_NE(message.find("at offset 4"), std::string::npos) << message;
        EXPECT_NE(message.find("\"ab(c\""), std::string::npos) << message;
    }
    // A pattern that opens with a quantifier is refused as it stands.
    for (const char* pattern : {"*a", "+a", "?a", "{2}a", "(*UTF)*a"}) {
        Configure(regExp, pattern, {});
        EXPECT_THROW(regExp.Test("a"), EError) << pattern;
    }
    // Offsets count in the pattern as typed, also behind the options that open it.
    Configure(regExp, "(*UTF)a)", {});
    try {
        regExp.Test("a");
        FAIL() << "no error";
    } catch (const EError& error) {
        EXPECT_NE(std::string(error.what()).find("at offset 7"), std::string::npos) << error.what();
    }
}

TEST(RegExp, RunawayPatternFailsInsteadOfHanging) {
    TRegExp regExp;
    Configure(regExp, "(a+)+$", {});
    try {
        regExp.Test(std::string(40, 'a') + "b");
        FAIL() << "no error";
    } catch (const EError& error) {
        EXPECT_NE(std::string(error.what()).find("(a+)+$"), std::string::npos) << error.what();
    }
}

TEST(RegExp, LongSubjectsMatchWithoutHittingLimits) {
    TRegExp regExp;
    Configure(regExp, "(\\w+\\s?)*$", {});
    const std::string words = [] {
        std::string text;
        for (int i = 0; i < 20000; ++i)
            text += "word ";
        return text;
    }();
    EXPECT_TRUE(regExp.Test(words));
    Configure(regExp, "\\d+", {});
    EXPECT_EQ(regExp.Execute(std::string(1 << 20, '7')).size(), 1u);
}

namespace {

// Counts what long work reports.
class TCountingMeter : public TWorkMeter {
public:
    void Building(size_t bytes) override { Built = std::max(Built, bytes); }
    int Steps = 0;
    size_t Built = 0;

protected:
    void StepsDone() override {
        ++Steps;
        FStepsLeft = 1;
    }
};

// A long text with multi-byte characters, CR LF pairs and runs of digits at every distance from
// where the windows of a search begin and end; longer than a search in one go takes.
std::string LongMixedText() {
    std::string text;
    for (int i = 0; text.size() < 70000; ++i) {
        text += std::string(static_cast<size_t>(i % 7), 'a');
        text += i % 3 == 0 ? "\xC3\xA9" : i % 3 == 1 ? "\r\n" : "12";
        text += i % 5 == 0 ? " w" : "b";
    }
    return text;
}

// Runs of a's on which "(?:a|a)*b" tries thousands of ways at each position: searched a few
// positions at a time with the usual limit.
std::string CostlyText() {
    std::string text;
    for (int i = 0; text.size() < 70000; ++i)
        text += std::string(12, 'a') + (i % 50 == 49 ? "b" : "x");
    return text;
}

} // namespace

// A long search goes in windows when a meter listens; it finds exactly what one search finds,
// and patterns whose matches depend on where a search starts are searched in one go.
TEST(RegExp, ASearchInWindowsFindsWhatOneSearchFinds) {
    const std::string mixed = LongMixedText();
    const std::string noMatchUntilEnd = std::string(100000, 'a') + "\xC3\xA9\r\nz";
    const std::string costly = CostlyText();
    const char* const patterns[] = {"\\d+",        "a*",        "\xC3\xA9|b", "(?<=\\r)\\n", "\\s\\w",
                                    "[^a]{3}",     "(?:ab)+",   "z",          "$",           "\\Ga",
                                    "a(*SKIP)b|.", "\\r\\n\\w", ".",          "(*COMMIT)z",  "(?:a|a)*b"};
    for (const char* pattern : patterns)
        for (const std::string* subject : {&mixed, &noMatchUntilEnd, &costly}) {
            SCOPED_TRACE(pattern);
            TRegExp plain, windowed;
            TCountingMeter meter;
            windowed.SetWorkMeter(&meter);
            for (TRegExp* regExp : {&plain, &windowed})
                Configure(*regExp, pattern, {false, std::string(pattern) == "$", true});
            EXPECT_EQ(Positions(windowed.Execute(*subject)), Positions(plain.Execute(*subject)));
            EXPECT_EQ(windowed.Test(*subject), plain.Test(*subject));
        }
}

TEST(RegExp, ALongSearchAndAGrowingReplacementReportToTheMeter) {
    TRegExp regExp;
    TCountingMeter meter;
    regExp.SetWorkMeter(&meter);
    Configure(regExp, "z", {});
    EXPECT_FALSE(regExp.Test(std::string(100000, 'a')));
    EXPECT_GT(meter.Steps, 3) << "a search without a match reports its windows";
    Configure(regExp, ".", {});
    const std::string text(3000, 'a');
    EXPECT_EQ(regExp.Replace(text, "$'").size(), text.size() * (text.size() - 1) / 2);
    EXPECT_GE(meter.Built, size_t(1) << 20);
}

TEST(Utf8, ValidatesSequencesAndMeasuresCharacters) {
    struct TCase {
        std::string Text;
        bool Valid;
        size_t FirstLength;
    };
    const TCase cases[] = {
        {"plain ascii text", true, 1},
        {"\xC3\xA9", true, 2},
        {"\xE2\x82\xAC", true, 3},
        {"\xF0\x9F\x98\x80", true, 4},
        {"\xC0\xAF", false, 1},         // overlong
        {"\xED\xA0\x80", false, 1},     // surrogate
        {"\xF4\x90\x80\x80", false, 1}, // above U+10FFFF
        {"\xE2\x82", false, 1},         // cut short
        {"\x80", false, 1},
        {"12345678\xFF", false, 1},
        // Long ASCII runs are skipped in wide steps; what follows them is still checked.
        {std::string(40, 'a') + "\xFF" + std::string(40, 'a'), false, 1},
        {std::string(31, 'a') + "\xC3\xA9" + std::string(40, 'b'), true, 1},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.Text.data(), c.Text.size()), c.Valid) << c.Text;
        EXPECT_EQ(Utf8SequenceLength(c.Text.data(), c.Text.size()), c.FirstLength) << c.Text;
    }
}
