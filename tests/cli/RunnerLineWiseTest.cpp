// --quiet, which keeps the load summary and the closing line off standard error, and
// --check-linewise, which tells whether a structure can run on the parts of a file cut at line
// ends.
#include "RunnerProcess.h"
#include "TempFolder.h"
#include "TestNames.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::string Bench = ShellQuote(std::string(SOURCE_DIR) + "/bench/");
const std::string NotLineWise = ": the parts of a cut stream would give other bytes\n";

struct TRunnerCase {
    std::string Name;
    std::string Args;
    int Status;
    std::string Err; // standard error, whole
};

void PrintTo(const TRunnerCase& c, std::ostream* out) {
    *out << c.Name;
}

class RunnerLineWise : public ::testing::TestWithParam<TRunnerCase> {};

} // namespace

// Run in a folder holding in.txt, so that the structures of the fixtures read and write there.
TEST_P(RunnerLineWise, GivesItsStatusAndStandardError) {
    const TRunnerCase& c = GetParam();
    TTempFolder folder;
    folder.Write("in.txt", "1 ERROR 12-34\n2 fine\n3 WARN 5-6\n");
    TRunnerOutput run = RunRunner(c.Args, folder.Path());
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_EQ(run.Err, c.Err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerLineWise,
    ::testing::Values(
        TRunnerCase{"run quiet", "--quiet " + Fixture("stream-cut.stw"), 0, ""},
        TRunnerCase{"run quiet, short option", "-q --output 3=- " + Fixture("stream-cut.stw"), 0, ""},
        TRunnerCase{"quiet keeps an item's error", "-q --input 1=missing.txt " + Fixture("stream-cut.stw"), 4,
                    "item 1 (largefile): Cannot open file \"missing.txt\": No such file or directory\n"},
        TRunnerCase{"line-wise chain", "-q --check-linewise " + Bench + "linewise.stw", 0, ""},
        TRunnerCase{"Invert behind a Select", "-q --check-linewise " + Fixture("linewise-invert.stw"), 5,
                    "strandwise-run: item 3 (invert) does not work line by line" + NotLineWise},
        TRunnerCase{"Invert right after the reader", "--quiet --check-linewise " + Bench + "invert.stw", 5,
                    "strandwise-run: item 2 (invert) does not work line by line" + NotLineWise},
        TRunnerCase{"reader cutting blocks",
                    "-q --check-linewise --set 1.readtype=1 --set 1.readparam=4 " + Fixture("stream-cut.stw"),
                    5,
                    "strandwise-run: item 1 (largefile) does not read line by line (it cuts blocks or at a "
                    "separator)" +
                        NotLineWise},
        TRunnerCase{"File item reading", "-q --check-linewise " + Fixture("stream-file.stw"), 5,
                    "strandwise-run: item 1 (file) reads its whole file as one entry, not line by line" +
                        NotLineWise},
        TRunnerCase{"check without quiet", "--check-linewise " + Fixture("linewise-invert.stw"), 5,
                    "4 items loaded, 3 links\nstrandwise-run: item 3 (invert) does not work line by line" +
                        NotLineWise}),
    TNamedCase());

// The same run without --quiet tells the load and the end, and writes the same bytes; a check
// runs nothing, so the structure's writer makes no file.
TEST(RunnerQuiet, LeavesOutOnlyTheLoadSummaryAndTheClosingLine) {
    TTempFolder folder;
    folder.Write("in.txt", "a\nb\n");
    TRunnerOutput loud = RunRunner("--output 3=- " + Fixture("stream-cut.stw"), folder.Path());
    TRunnerOutput quiet = RunRunner("--quiet --output 3=- " + Fixture("stream-cut.stw"), folder.Path());
    EXPECT_EQ(loud.Status, 0);
    EXPECT_EQ(quiet.Status, 0);
    EXPECT_EQ(loud.Out, "[a\n][b\n]");
    EXPECT_EQ(quiet.Out, loud.Out);
    EXPECT_EQ(loud.Err.rfind("3 items loaded, 2 links\n", 0), 0u) << loud.Err;
    EXPECT_EQ(loud.Err.substr(loud.Err.rfind(", ")), ", Done\n") << loud.Err;
    EXPECT_EQ(quiet.Err, "");

    EXPECT_EQ(RunRunner("-q --check-linewise " + Fixture("stream-cut.stw"), folder.Path()).Status, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.txt")));
}
