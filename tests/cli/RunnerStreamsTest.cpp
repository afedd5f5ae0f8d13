// The runner as a Unix filter: File and Large file items given standard input and output, or
// other paths, for one run with --input and --output.
#include "RunnerProcess.h"
#include "TempFolder.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

// stream-cut.stw: Large file (lines) -> Replace marking each entry as [entry] -> Large file.
const std::string Cut = "--input 1=- --output 3=- " + Fixture("stream-cut.stw");

struct TCutCase {
    std::string Name;
    std::string Input;
    std::string Sets; // --set options choosing the read type
    std::string Entries;
};

void PrintTo(const TCutCase& c, std::ostream* out) {
    *out << c.Name;
}

class StandardStreams : public ::testing::TestWithParam<TCutCase> {};

std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

const std::string Blocks = "--set 1.readtype=1 --set 1.readparam=";
const std::string Separator = "--set 1.readtype=2 --set 1.readparam=";
const std::string Large(100000, 'x');

} // namespace

// The same bytes through a pipe and from a file give the same entries with the same states: an
// empty block after the last one would show a reader that did not read ahead.
TEST_P(StandardStreams, CutThePipeAsTheyCutAFile) {
    const TCutCase& c = GetParam();
    TTempFolder folder;
    TRunnerOutput piped = RunRunnerInPipe(c.Input, c.Sets + " " + Cut, folder.Path());
    EXPECT_EQ(piped.Status, 0) << piped.Err;
    EXPECT_EQ(piped.Out, c.Entries);
    EXPECT_EQ(piped.Err.substr(piped.Err.rfind(", ")), ", Done\n") << piped.Err;

    folder.Write("given.txt", c.Input);
    TRunnerOutput file =
        RunRunner(c.Sets + " --input 1=given.txt --output 3=- " + Fixture("stream-cut.stw"), folder.Path());
    EXPECT_EQ(file.Status, 0) << file.Err;
    EXPECT_EQ(file.Out, c.Entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardStreams,
    ::testing::Values(TCutCase{"lines CR LF", "a\r\nb\r\n", "", "[a\r\n][b\r\n]"},
                      TCutCase{"lines LF", "a\nb\n", "", "[a\n][b\n]"},
                      TCutCase{"last line without an end", "a\nb", "", "[a\n][b]"},
                      TCutCase{"mixed line ends and a lone CR", "a\r\nb\rc\nd", "", "[a\r\n][b\rc\n][d]"},
                      TCutCase{"no lines", "", "", ""},
                      TCutCase{"blocks, exactly two", "abcd", Blocks + "2", "[ab][cd]"},
                      TCutCase{"blocks, a short last one", "abcde", Blocks + "2", "[ab][cd][e]"},
                      TCutCase{"blocks of nothing", "", Blocks + "2", "[]"},
                      TCutCase{"blocks longer than the pipe carries at once", Large + Large,
                               Blocks + "100000", "[" + Large + "][" + Large + "]"},
                      TCutCase{"separator", "x;y;z", Separator + "';'", "[x;][y;][z]"},
                      TCutCase{"separator CR LF", "a\r\nb\nc\r\n", Separator + ShellQuote("\r\n"),
                               "[a\r\n][b\nc\r\n]"},
                      TCutCase{"separator ending the input", "x;y;", Separator + "';'", "[x;][y;]"}),
    TNamedCase());

TEST(StandardStreams, AFileItemReadsStandardInputWholeAndViewersStillWrite) {
    TTempFolder folder;
    TRunnerOutput run =
        RunRunnerInPipe("a\nb\r\n", "--input 1=- " + Fixture("stream-file.stw"), folder.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "[a\nb\r\n]");
}

// "| head -1": the run ends as a stop does, without an error, and a file another item wrote keeps
// every byte it was given.
TEST(StandardStreams, AClosedOutputEndsTheRunWithoutAnErrorAndKeepsWhatOthersWrote) {
    TTempFolder folder;
    const std::string input = Lines(300000);
    TRunnerOutput run = RunRunnerInPipe(input, "--input 1=- --output 4=- " + Fixture("stream-copy.stw"),
                                        folder.Path(), "head -1");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "line 1\n");
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "4 items loaded, 3 links");
    for (const char* complaint : {"Broken pipe", "Cannot", "error", "halted"})
        EXPECT_EQ(run.Err.find(complaint), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.substr(run.Err.size() - 16), ", Output closed\n") << run.Err;
    // Multiply gives each line to the copy first; what it wrote before the end is all there.
    const std::string copy = ReadFileBytes(folder.File("copy.txt"));
    EXPECT_GT(copy.size(), 64u * 1024u);
    EXPECT_EQ(copy.back(), '\n');
    EXPECT_EQ(input.compare(0, copy.size(), copy), 0);
}

TEST(StandardStreams, OtherPathsForOneRunLeaveTheStoredOnes) {
    TTempFolder folder;
    folder.Write("other.txt", "o\n");
    TRunnerOutput run =
        RunRunner("--input 1=other.txt --output 3=written.txt --save saved.stw " + Fixture("stream-cut.stw"),
                  folder.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadFileBytes(folder.File("written.txt")), "[o\n]");
    EXPECT_NE(ReadFileBytes(folder.File("saved.stw")).find("<path>in.txt</path>"), std::string::npos);
}

// Standard output sent by the shell to the file another item reads would grow while it is read.
TEST(StandardStreams, StandardOutputOntoTheFileAnItemReadsIsRefused) {
    TTempFolder folder;
    folder.Write("in.txt", "a\n");
    const std::string command = "cd " + ShellQuote(folder.Path()) + " && " + ShellQuote(RUNNER_PATH) +
                                " --output 3=- " + Fixture("stream-cut.stw") + " >>in.txt 2>err";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_NE(ReadFileBytes(folder.File("err"))
                  .find("Cannot run: the file \"standard output\" is written by item 3 (largefile) and read "
                        "by item 1 (largefile) as \"in.txt\""),
              std::string::npos)
        << ReadFileBytes(folder.File("err"));
    EXPECT_EQ(ReadFileBytes(folder.File("in.txt")), "a\n");
}

namespace {

// What the runner writes on standard output itself, from a small structure and from one whose
// viewer holds more than a write buffer.
struct TResultsCase {
    std::string Name;
    std::string Args;
    bool Runs; // the closing line comes before the results
};

void PrintTo(const TResultsCase& c, std::ostream* out) {
    *out << c.Name;
}

class ResultsOnStandardOutput : public ::testing::TestWithParam<TResultsCase> {
protected:
    void SetUp() override {
        Folder.Write("big.stw", "<swData><item class=\"tinyconst\"><link name=\"output\" ref=\"a\"/><value>" +
                                    std::string(1 << 20, 'x') +
                                    "</value></item><item class=\"viewer\"><link name=\"input\" "
                                    "ref=\"a\"/></item></swData>");
    }
    TTempFolder Folder;
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Standard output sent where the shell sends it: "strandwise-run ARGS >TARGET".
TRunnerOutput RunRunnerOnto(const std::string& target, const std::string& args, const std::string& folder) {
    const std::string err = folder + "/runner.err";
    const int raw = std::system(("cd " + ShellQuote(folder) + " && " + ShellQuote(RUNNER_PATH) + " " + args +
                                 " >" + target + " 2>" + ShellQuote(err) + " </dev/null")
                                    .c_str());
    TRunnerOutput output;
    output.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    output.Err = ReadFileBytes(err);
    return output;
}

} // namespace

// A full disk cuts the results short: the run's own report stays as it was, and the failed
// write is the last line, with status 1.
TEST_P(ResultsOnStandardOutput, ThatCannotBeWrittenEndWithTheReasonAndStatusOne) {
    TRunnerOutput run = RunRunnerOnto("/dev/full", GetParam().Args, Folder.Path());
    EXPECT_EQ(run.Status, 1) << run.Err;
    const std::string failure = "Cannot write to standard output: No space left on device\n";
    const std::string before = GetParam().Runs ? " seconds, Done\n" : " link\n";
    EXPECT_TRUE(EndsWith(run.Err, before + failure)) << run.Err;
}

// "| head -c 1" has what it wants: as for an item's output, that is no error.
TEST_P(ResultsOnStandardOutput, IntoAPipeClosedByItsReaderAreNoError) {
    TRunnerOutput run = RunRunnerInPipe("", GetParam().Args, Folder.Path(), "head -c 1");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out.size(), 1u);
    EXPECT_EQ(run.Err.find("Cannot"), std::string::npos) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsOnStandardOutput,
    ::testing::Values(TResultsCase{"viewer text", Fixture("constant-viewer.stw"), true},
                      TResultsCase{"viewer text larger than a buffer", "big.stw", true},
                      TResultsCase{"json report", "--json " + Fixture("constant-viewer.stw"), true},
                      TResultsCase{"json report larger than a buffer", "--json big.stw", true},
                      TResultsCase{"item list", "--list " + Fixture("constant-viewer.stw"), false},
                      TResultsCase{"item list larger than a buffer", "--list big.stw", false},
                      TResultsCase{"json item list", "--list --json " + Fixture("constant-viewer.stw"),
                                   false}),
    TNamedCase());

struct TBadStreamCase {
    std::string Name;
    std::string Args;
    std::string Message;
};

void PrintTo(const TBadStreamCase& c, std::ostream* out) {
    *out << c.Name;
}

class BadStreamOptions : public ::testing::TestWithParam<TBadStreamCase> {};

TEST_P(BadStreamOptions, NameTheCauseAndRunNothing) {
    TRunnerOutput run = RunRunner(GetParam().Args + " " + Fixture("stream-copy.stw"));
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("strandwise-run: " + GetParam().Message), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find(" passes, "), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadStreamOptions,
    ::testing::Values(
        TBadStreamCase{
            "input of an item that writes", "--input 3=-",
            "--input 3=-: item 3 (largefile) writes its file (its \"write to file\" port is linked)"},
        TBadStreamCase{
            "output of an item that reads", "--output largefile:1=-",
            "--output largefile:1=-: item 1 (largefile) writes nothing (its \"write to file\" port is "
            "not linked)"},
        TBadStreamCase{"input of an item of another kind", "--input 2=x.txt",
                       "--input 2=x.txt: item 2 (multiply) is no File or Large file item"},
        TBadStreamCase{"no such item", "--output 9=-",
                       "--output 9=-: there is no item 9: the structure has 4 items"},
        TBadStreamCase{"no such item of a kind", "--output largefile:4=-",
                       "--output largefile:4=-: there is no item largefile:4: the structure has 3 items of "
                       "kind largefile"},
        TBadStreamCase{"no such kind", "--output files:1=-",
                       "--output files:1=-: no kind of item is named \"files\" (in \"files:1\")"},
        TBadStreamCase{"no path", "--input 1", "--input needs ITEM=PATH, not \"1\""},
        TBadStreamCase{"two items on standard output", "--output 3=- --output 4=-",
                       "only one --output can name - (standard output)"},
        TBadStreamCase{"two items on standard input", "--input 1=- --input=1=-",
                       "only one --input can name - (standard input)"},
        TBadStreamCase{
            "a report on standard output", "--json --output 4=-",
            "--json cannot be used with --output ITEM=-: standard output carries the item's bytes"}),
    TNamedCase());
