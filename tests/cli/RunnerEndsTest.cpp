// Every run ends: an item nobody takes from finishes, a stop reaches work that is long inside one
// pass, and what the items hold together stays within the memory limit. Run as a user runs them.
#include "RunnerProcess.h"
#include "TempFolder.h"
#include "TestNames.h"
#include "framework/ItemRegistry.h"
#include "items/ItemClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int ShellStatus(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The kinds that pass entries on, each fed by a small constant (and a count for Repeat and Limit)
// into a File item whose folder does not exist: the writer fails, and the item before it has
// nobody left to give to.
struct TGoneCase {
    std::string Name; // the kind; its fixture is consumer-gone/KIND.stw
};

void PrintTo(const TGoneCase& c, std::ostream* out) {
    *out << c.Name;
}

// Every kind of the program with an input and an output that reaches nothing outside the structure.
std::vector<TGoneCase> KindsThatPassEntriesOn() {
    std::vector<TGoneCase> cases;
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : StandardRegistry().Category(category)) {
            const std::unique_ptr<TBaseItem> item = kind.Create();
            const auto& ports = item->Ports();
            auto any = [&](bool (TLinkPoint::*side)() const) {
                return std::any_of(ports.begin(), ports.end(),
                                   [&](const auto& port) { return (*port.*side)(); });
            };
            if (any(&TLinkPoint::IsInputSide) && any(&TLinkPoint::IsOutputSide) && !item->ReachesOutside())
                cases.push_back({kind.Name});
        }
    return cases;
}

class AnItemWhoseConsumerFailed : public ::testing::TestWithParam<TGoneCase> {};

} // namespace

TEST_P(AnItemWhoseConsumerFailed, FinishesAndTheRunIsDoneWithTheWritersError) {
    const std::string fixture = "consumer-gone/" + GetParam().Name + ".stw";
    ASSERT_TRUE(std::ifstream(std::string(FIXTURES_DIR) + "/" + fixture).good())
        << "Add tests/fixtures/" << fixture << ": a small constant (and a count where the kind has a count "
        << "input) into an item of the kind, into a File item writing no-such-folder/out.txt, as the "
        << "others in tests/fixtures/consumer-gone/ do.";
    // A bound, so that an item that would wait for ever fails the test instead of hanging it.
    TRunnerOutput run = RunRunner("--max-passes 1000 " + Fixture(fixture), FIXTURES_DIR);
    EXPECT_EQ(run.Status, 4) << run.Err;
    EXPECT_NE(run.Err.find("(file): Cannot create file \"no-such-folder/out.txt\""), std::string::npos)
        << run.Err;
    EXPECT_TRUE(EndsWith(run.Err, ", Done\n")) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnItemWhoseConsumerFailed, ::testing::ValuesIn(KindsThatPassEntriesOn()),
                         TNamedCase());

// A pattern that backtracks long at every position of a 22 KB text takes half a minute in one
// pass; the limits and an interrupt end it where they are due, with nothing written.
TEST(RunnerEnds, ATimeLimitOrAnInterruptStopsAPatternThatBacktracksAtEveryPosition) {
    TRunnerOutput run = RunRunner("--timeout 0.3 " + Fixture("replace-backtracking.stw"));
    EXPECT_EQ(run.Status, 3) << run.Err;
    EXPECT_TRUE(EndsWith(run.Err, ", Aborted by user\n")) << run.Err;
    EXPECT_EQ(run.Out, "");

    TTempFolder folder;
    const std::string err = ShellQuote(folder.File("err"));
    const std::string command = ShellQuote(RUNNER_PATH) + " " + Fixture("replace-backtracking.stw") +
                                " >/dev/null 2>" + err + " & pid=$!; until grep -q loaded " + err +
                                "; do sleep 0.05; done; sleep 0.2; kill -INT $pid; wait $pid";
    EXPECT_EQ(ShellStatus(command), 3);
    EXPECT_TRUE(EndsWith(ReadFileBytes(folder.File("err")), ", Aborted by user\n"))
        << ReadFileBytes(folder.File("err"));
}

// Replacing every character by the text after it builds n * n / 2 bytes from n: a time limit stops
// it, and so does the memory limit, naming the item.
TEST(RunnerEnds, AReplacementThatGrowsWithoutMeasureIsStoppedOrHaltedAtTheMemoryLimit) {
    TRunnerOutput run = RunRunner("--timeout 0.2 " + Fixture("replace-quadratic.stw"));
    EXPECT_EQ(run.Status, 3) << run.Err;
    EXPECT_TRUE(EndsWith(run.Err, ", Aborted by user\n")) << run.Err;
    run = RunRunner("--max-memory 16M " + Fixture("replace-quadratic.stw"));
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_TRUE(
        EndsWith(run.Err, ", item 2 (replace): the text it builds is larger than the limit of 16 MiB\n"))
        << run.Err;
    EXPECT_EQ(run.Out, "");
}

namespace {

struct TBudgetCase {
    std::string Name; // the fixture
    std::string Message;
};

void PrintTo(const TBudgetCase& c, std::ostream* out) {
    *out << c.Name;
}

class WhatTheItemsHold : public ::testing::TestWithParam<TBudgetCase> {};

} // namespace

// Endless devices read whole, by the line and in blocks kept to be turned round: the run halts at
// the limit, naming the item, the limit and what to use instead.
TEST_P(WhatTheItemsHold, HaltsTheRunAtTheMemoryLimit) {
    TRunnerOutput run = RunRunner("--max-passes 100 --max-memory 24M " + Fixture(GetParam().Name));
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_TRUE(EndsWith(run.Err, ", " + GetParam().Message + "\n")) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WhatTheItemsHold,
    ::testing::Values(
        TBudgetCase{
            "file-endless-device.stw",
            "item 1 (file): the file is larger than the limit of 24 MiB; read it with a Large file item"},
        TBudgetCase{"largefile-endless-line.stw",
                    "item 1 (largefile): a line is larger than the limit of 24 MiB; "
                    "read the file in blocks of a set length"},
        TBudgetCase{
            "invert-endless-blocks.stw",
            "item 2 (invert): the entries it holds to turn round are larger than the limit of 24 MiB"}),
    TNamedCase());

TEST(RunnerEnds, TheMemoryLimitTakesBinaryUnitsAndRefusesWhatIsNoSize) {
    for (const char* size : {"1073741824", "1G", "1024m", "1048576KiB"}) {
        SCOPED_TRACE(size);
        TRunnerOutput run =
            RunRunner(std::string("--max-memory ") + size + " " + Fixture("constant-viewer.stw"));
        EXPECT_EQ(run.Status, 0) << run.Err;
    }
    for (const char* size : {"0", "-1", "1.5G", "12X", "G", "99999999999T"}) {
        SCOPED_TRACE(size);
        TRunnerOutput run =
            RunRunner(std::string("--max-memory ") + size + " " + Fixture("constant-viewer.stw"));
        EXPECT_EQ(run.Status, 2) << run.Err;
        EXPECT_NE(run.Err.find("--max-memory needs a size in bytes"), std::string::npos) << run.Err;
    }
}

// Under a limit on the process's memory the run's stack is smaller than usual: a chain deeper than
// it can hold halts with the depth message rather than crashing, and a file too large to load says
// what ran out. The address sanitizer reserves far more than such a limit allows.
TEST(RunnerEnds, UnderAMemoryLimitADeepChainHaltsAndALargeFileSaysMemoryRanOut) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
#endif
    TTempFolder folder;
    std::string chain =
        "<swData><item class=\"tinyconst\"><link name=\"output\" ref=\"r0\"/><value>abc</value></item>";
    for (int i = 0; i < 50000; ++i)
        chain += "<item class=\"strrev\"><link name=\"input\" ref=\"r" + std::to_string(i) +
                 "\"/><link name=\"output\" ref=\"r" + std::to_string(i + 1) + "\"/></item>";
    folder.Write("chain.stw",
                 chain + "<item class=\"viewer\"><link name=\"input\" ref=\"r50000\"/></item></swData>");
    folder.Write("big.stw", "<swData><item class=\"tinyconst\"><value>" + std::string(30000000, 'x') +
                                "</value></item></swData>");
    const std::string runner = ShellQuote(RUNNER_PATH);
    EXPECT_EQ(ShellStatus("cd " + ShellQuote(folder.Path()) + " && ulimit -v 600000 && " + runner +
                          " chain.stw >/dev/null 2>err"),
              1);
    const std::string err = ReadFileBytes(folder.File("err"));
    EXPECT_NE(err.find("items pull through one another\n"), std::string::npos) << err;
    EXPECT_EQ(ShellStatus("cd " + ShellQuote(folder.Path()) + " && ulimit -v 80000 && " + runner +
                          " big.stw >/dev/null 2>err"),
              2);
    // The parser may be the one to find that memory ran out; it says so in its own words.
    const std::string loadErr = ReadFileBytes(folder.File("err"));
    EXPECT_TRUE(loadErr == "strandwise-run: big.stw: Out of memory while loading the structure\n" ||
                loadErr.find("strandwise-run: big.stw: Could not allocate memory at line 1") !=
                    std::string::npos)
        << loadErr;
}
