// Structure files of the stream items, run through strandwise-run as a user would.
#include "RunnerProcess.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

struct TFixtureCase {
    std::string Name; // the structure file

    int Status;
    std::string Out;     // standard output: the viewers' texts
    std::string Message; // the end of standard error's last line
};

// Most streams below start from three tokens: a tiny constant repeated by a count of two, which is
// itself a constant repeated once; an Index numbers them and a Translate names them.
const TFixtureCase Cases[] = {
    {"join-a-b.stw", 0, "a1;b1;a2;a3;", "Done"},
    {"sequence-a-b.stw", 0, "a1;a2;a3;b1;", "Done"},
    {"multiply-invert-merge.stw", 0, "a3;a2;a1;a1;a2;a3;", "Done"},
    {"repeat-once.stw", 0, "r;r;", "Done"},
    {"index-behind-limit.stw", 0, "000001000002000003", "Done"},
    {"translate.stw", 0, "ccccbcaa", "Done"},
    {"string-transforms.stw", 0, "dc\nbaMIXED CASE \xC3\xA9lower", "Done"},
    {"count-drop-comment.stw", 0, "e1;e2;e3;", "Done"},
    {"index-bad-start.stw", 1, "", "Index: '1x' is not a valid integer value"},
    {"index-bad-format.stw", 1, "", "Index: no format is chosen (unknown format type)"},
};

std::string LastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.rfind('\n') + 1);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

class ItemFixtures : public ::testing::TestWithParam<TFixtureCase> {};

TEST_P(ItemFixtures, GiveTheStreamsOfTheirItems) {
    const TFixtureCase& c = GetParam();
    TRunnerOutput run = RunRunner(Fixture(c.Name));
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_TRUE(EndsWith(LastLine(run.Err), ", " + c.Message)) << run.Err;
}

// Saving keeps every setting: the saved structure runs to the same result.
TEST_P(ItemFixtures, SavedCopiesRunTheSame) {
    const TFixtureCase& c = GetParam();
    std::string copy = ::testing::TempDir() + "/saved-" + c.Name;
    ASSERT_EQ(RunRunner("--no-run --save " + ShellQuote(copy) + " " + Fixture(c.Name)).Status, 0);
    TRunnerOutput run = RunRunner(ShellQuote(copy));
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_EQ(run.Out, c.Out);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ItemFixtures, ::testing::ValuesIn(Cases), TNamedCase());

TEST(ItemFixtureRuns, JsonHasTheTotalsOfTheCountItems) {
    TRunnerOutput run = RunRunner("--json " + Fixture("count-drop-comment.stw"));
    EXPECT_EQ(run.Status, 0);
    // A Count in a stream, one pulling by itself, one with nothing linked.
    EXPECT_NE(run.Out.find(",\"viewers\":[\"e1;e2;e3;\"],\"counts\":[3,3,null],"), std::string::npos)
        << run.Out;

    TRunnerOutput notRun = RunRunner("--json --no-run " + Fixture("count-drop-comment.stw"));
    EXPECT_NE(notRun.Out.find("\"counts\":[null,null,null]"), std::string::npos) << notRun.Out;
}

TEST(ItemFixtureRuns, AnInputsAttributeThatIsNoIntegerFailsTheLoad) {
    TRunnerOutput run = RunRunner(Fixture("join-bad-inputs.stw"));
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("'2.0' is not a valid integer value"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
}
