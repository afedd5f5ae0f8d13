// Structure files of the input/output and pattern items, run through strandwise-run as a user would.
#include "RunnerProcess.h"
#include "TempFolder.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

// Copies a fixture into folder, so that the files it names are read and written there.
void CopyFixture(const TTempFolder& folder, const std::string& name) {
    // The copy keeps the fixture's name, so a test can pass the bare name to the runner together
    // with the folder's path.
    folder.Write(name, ReadWhole(std::string(FIXTURES_DIR) + "/" + name));
}

} // namespace

// Viewers holds the JSON array of the viewer texts as the runner prints it, not the decoded texts.
struct TStreamsCase {
    std::string Name; // the structure file
    std::string Viewers;
};

class PatternFixtures : public ::testing::TestWithParam<TStreamsCase> {};

TEST_P(PatternFixtures, StreamsOfTheFixtures) {
    // The fixture folder is passed along with the full fixture path. A status of 0 is expected
    // first, with standard error as the explanation if the run went wrong.
    TRunnerOutput run = RunRunner("--json " + Fixture(GetParam().Name), FIXTURES_DIR);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Viewers(run), GetParam().Viewers);
}

// The expected values are raw literals, so \r\n in them is the JSON escape of four characters and
// not a line end. In the replace case "x<12|12>y<3|3>" shows the captured group and the whole
// match side by side, both being the digits found.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PatternFixtures,
    ::testing::Values(
        // Matches at the start, adjacent and at the end; zero-length matches; one output linked.
        TStreamsCase{"split-edges.stw",
                     R"(["[1][2][2][3]","[][a][][b][]","[][][]","[][a][b][]","[1][2]","[][a][]","[é][ü]"])"},
        // Both outputs, then only "doesn't match" linked.
        TStreamsCase{"select-routing.stw",
                     R"(["ERROR one\r\nWARN three\r\n","ok two\r\nok four","ok two\r\nok four"])"},
        // Global on and off, $1 and $&, a replacement of two lines.
        TStreamsCase{"replace-cases.stw", R"(["b-b-b","b-a-a","x<12|12>y<3|3>","aone\ntwob"])"}),
    TNamedCase());

TEST(IoPatternFixtures, LargeFileReadTypes) {
    TTempFolder folder;
    CopyFixture(folder, "largefile-types.stw");
    // These inputs come in pairs, one ending exactly on a line end, block or separator and one
    // with a rest after it. With blocks of two, "abcd" gives [ab][cd] and "abcde" adds a shorter
    // [e]; no empty entry follows a closed end.
    folder.Write("crlf.txt", "a\r\nb\r\n");
    folder.Write("open.txt", "a\r\nb");
    folder.Write("empty.txt", "");
    folder.Write("two-blocks.txt", "abcd");
    folder.Write("blocks.txt", "abcde");
    folder.Write("seps.txt", "x;y;");
    folder.Write("seps-open.txt", "x;y;z");
    // The separator <+> takes offsets 1022, 1023 and 1024, so it lies across the 1024 mark. It
    // must still be found whole, which leaves "tail" as an entry of its own.
    std::string filler(1022, '.');
    folder.Write("boundary.txt", filler + "<+>tail");
    TRunnerOutput run = RunRunner("--json largefile-types.stw", folder.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Viewers(run), R"(["[a\r\n][b\r\n]","[a\r\n][b]","","","[]","[ab][cd]","[ab][cd][e]",)"
                            R"("[x;][y;]","[x;][y;][z]","[)" +
                                filler + R"(<+>][tail]"])");
}

TEST(IoPatternFixtures, FileWritesBytesAndReadsAWholeFile) {
    TTempFolder folder;
    CopyFixture(folder, "file-write-read.stw");
    folder.Write("whole.txt", "whole\r\nfile");
    TRunnerOutput run = RunRunner("--json file-write-read.stw", folder.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Viewers(run), R"(["whole\r\nfile","pq"])");
    // The files are compared byte for byte, so a line end added after "xyz" or "pq" would fail
    // here.
    EXPECT_EQ(ReadWhole(folder.File("out.txt")), "xyz");
    EXPECT_EQ(ReadWhole(folder.File("both.txt")), "pq");
}

TEST(IoPatternFixtures, ClipboardReadAndWritten) {
    TRunnerOutput run = RunRunner("--json --clipboard given " + Fixture("clipboard.stw"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Viewers(run), R"(["given"])");
    // The closing brace is part of the search, so the clipboard text has to be the last member of
    // its JSON object.
    EXPECT_NE(run.Out.find(R"("clipboard":"put"})"), std::string::npos) << run.Out;
}

TEST(IoPatternFixtures, BadInputStopsTheRunWithAClearMessage) {
    struct TCase {
        const char* Name;
        std::string Structure;
        std::string Message;
    };
    // Only a part of each message is compared. For the bad pattern that is just the quoted
    // pattern, which leaves the wording of the explanation open. /dev/full is a Linux device that
    // can be opened but refuses each write with "No space left on device", so that case reaches
    // the write and not the open error.
    const TCase cases[] = {
        {"invalid pattern",
         R"(<swData><item class="tinyconst"><link name="output" ref="a"/><value>x</value></item>)"
         R"(<item class="split"><link name="input" ref="a"/><pattern>(x</pattern></item></swData>)",
         "\"(x\""},
        {"missing separator",
         R"(<swData><item class="largefile" readtype="2" readparam=""><path>in.txt</path></item></swData>)",
         "LargeFile initialization error: LargeFile: Please provide separator"},
        {"write error",
         R"(<swData><item class="tinyconst"><link name="output" ref="a"/><value>x</value></item>)"
         R"(<item class="file"><link name="write" ref="a"/><path>/dev/full</path></item></swData>)",
         "Cannot write to file \"/dev/full\": No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        folder.Write("bad.stw", c.Structure);
        TRunnerOutput run = RunRunner("bad.stw", folder.Path());
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
}

TEST(IoPatternFixtures, AFileThatCannotBeOpenedLetsTheRunGoOnAndIsReported) {
    TTempFolder folder;
    folder.Write("missing.stw",
                 R"(<swData><item class="file"><link name="read" ref="a"/><path>gone.txt</path>)"
                 R"(</item><item class="viewer"><link name="input" ref="a"/></item></swData>)");
    TRunnerOutput run = RunRunner("missing.stw", folder.Path());
    // Status 4 sets this outcome apart from the 1 of a stopped run: the viewer gets nothing, yet
    // the pass is counted and the last line still ends in Done.
    EXPECT_EQ(run.Status, 4) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(
        run.Err.find("\nitem 1 (file): Cannot open file \"gone.txt\": No such file or directory\n1 pass, "),
        std::string::npos)
        << run.Err;
    // Seven is the length of ", Done" with its line end.
    EXPECT_EQ(run.Err.substr(run.Err.size() - 7), ", Done\n") << run.Err;
}

TEST(IoPatternFixtures, TheWordsExampleListsOneWordPerLine) {
    TRunnerOutput run = RunRunner(ShellQuote(std::string(EXAMPLES_DIR) + "/words/words.stw"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Calling rfind with position 0 can match only at the very start, which makes this a test for
    // the beginning of the output.
    EXPECT_EQ(run.Out.rfind("Split\ncuts\na\ntext\n", 0), 0u) << run.Out;
    EXPECT_EQ(run.Out.substr(run.Out.size() - 4), "own\n") << run.Out;
}
