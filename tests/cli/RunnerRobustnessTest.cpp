// The runner as a user runs it on hostile files and in faulty surroundings: every case ends with a
// message and the exit status the README gives, and nothing a user had is lost.
#include "RunnerProcess.h"
#include "TempFolder.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One row of the refusal table. GoogleTest hands each row to the test body through GetParam().
struct TRefusalCase {
    std::string Name; // the fixture
    // The exit status. As used in these tests, 0 is a finished run, 1 a run that halts, 2 a
    // structure, option or save that is refused, 3 a run stopped by a limit or a signal, and 4 a
    // finished run in which items reported errors.
    int Status;
    // A piece of stderr, matched by substring. It need not be the whole text, so varying parts
    // such as the elapsed time can be left out.
    std::string Message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const TRefusalCase& c, std::ostream* out) {
    *out << c.Name;
}

class RunnerRefuses : public ::testing::TestWithParam<TRefusalCase> {};

// A structure of a small constant, count Reverse items in a row and a viewer.
std::string ReverseChain(int count, const std::string& text) {
    // Item i reads r(i) and writes r(i+1), and the viewer reads r(count). With count 2 the
    // references are r0, r1 and r2. An even count gives text back unchanged, an odd one gives it
    // reversed. The text goes into the XML unescaped, so it must not hold < or &.
    std::string file = "<swData><item class=\"tinyconst\"><link name=\"output\" ref=\"r0\"/><value>" + text +
                       "</value></item>";
    for (int i = 0; i < count; ++i)
        file += "<item class=\"strrev\"><link name=\"input\" ref=\"r" + std::to_string(i) +
                "\"/><link name=\"output\" ref=\"r" + std::to_string(i + 1) + "\"/></item>";
    return file + "<item class=\"viewer\"><link name=\"input\" ref=\"r" + std::to_string(count) +
           "\"/></item></swData>";
}

// One File item reading a file and another writing it, in either order.
std::string ReadAndWrite(const std::string& readPath, const std::string& writePath, bool writerFirst) {
    // The reference "w" joins the constant to the writing item, and "r" joins the reading item to
    // its viewer. The two halves share no reference, so the only thing that can connect them is
    // the file on disk.
    const std::string writer =
        "<item class=\"tinyconst\"><link name=\"output\" ref=\"w\"/><value>new</value></item>"
        "<item class=\"file\"><link name=\"write\" ref=\"w\"/><path>" +
        writePath + "</path></item>";
    const std::string reader = "<item class=\"file\"><link name=\"read\" ref=\"r\"/><path>" + readPath +
                               "</path></item><item class=\"viewer\"><link name=\"input\" ref=\"r\"/></item>";
    // The order decides the positions. The writing File item is item 2 when the writer comes first
    // and item 4 when the reader does.
    return "<swData>" + (writerFirst ? writer + reader : reader + writer) + "</swData>";
}

std::string BigConstant() {
    // The 100000 bytes are chosen to be well over the 16 KB of room that the two save tests below
    // leave, so that the write fails part-way.
    return "<swData><item class=\"tinyconst\"><value>" + std::string(100000, 'x') +
           "</value></item></swData>";
}

// std::system returns a wait status, not an exit code, so it has to be unpacked. The result is -1
// when the shell was ended by a signal or could not be started, which equals no status expected
// here. A program that a signal ends inside the shell shows up as 128 plus the signal's number
// instead.
int ShellStatus(const std::string& command) {
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TEST_P(RunnerRefuses, WithItsStatusAndAMessageNamingTheCause) {
    TRunnerOutput run = RunRunner(Fixture(GetParam().Name), FIXTURES_DIR);
    // Stderr is added to the failure text, since the status alone would not tell why the runner
    // ended as it did.
    EXPECT_EQ(run.Status, GetParam().Status) << run.Err;
    EXPECT_NE(run.Err.find(GetParam().Message), std::string::npos) << run.Err;
}

// The rows with status 2 fail while the structure is read. Those with status 1 load and then halt,
// so their message begins with ", " because it is the last part of the closing line, and the "\n"
// pins it to the end of that line. /dev/full is the Linux device on which every write fails for
// lack of space.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RunnerRefuses,
    ::testing::Values(
        TRefusalCase{"join-huge-inputs.stw", 2,
                     "attribute inputs of item 1 (join): 2147483647 ports are more than the limit of 100000"},
        TRefusalCase{"nul-reference.stw", 2,
                     "a NUL character (a reference to character 0) at line 1, column 41"},
        TRefusalCase{"nul-byte.stw", 2, "a NUL byte at line 1, column 41"},
        TRefusalCase{"bad-color.stw", 2,
                     "bad-color.stw: attribute color of link input of item 1 (viewer): 'red' is not a valid "
                     "integer value"},
        TRefusalCase{"index-huge-width.stw", 1,
                     ", Index: the pad width 2000000000 is more than the limit of 1000000\n"},
        TRefusalCase{"file-write-full-device.stw", 1,
                     ", Cannot write to file \"/dev/full\": No space left on device\n"}),
    TNamedCase());

namespace {

// A structure file named by something that is no regular file: a device that gives bytes without
// end or none, a pipe that nobody writes, a folder, and standard input.
struct TNotAFileCase {
    std::string Name;
    std::string Path; // in a folder that holds a pipe named "pipe"
    // Most rows end in "\n", so that nothing may follow the reason on its line.
    std::string Message;
};

void PrintTo(const TNotAFileCase& c, std::ostream* out) {
    *out << c.Name;
}

class RunnerStructureFile : public ::testing::TestWithParam<TNotAFileCase> {};

} // namespace

// Opening a pipe for reading normally blocks until someone opens it for writing, and /dev/zero
// never reports an end. The kind of file therefore has to be found out before the content is read,
// or the case would hang instead of failing.
TEST_P(RunnerStructureFile, ThatIsNoRegularFileIsRefusedAtOnce) {
    TTempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0644), 0);
    // The runner works in the temporary folder, which gives the relative paths "pipe" and "."
    // their meaning. The /dev paths are absolute and do not depend on it.
    TRunnerOutput run = RunRunner(ShellQuote(GetParam().Path), folder.Path());
    EXPECT_EQ(run.Status, 2) << run.Err;
    EXPECT_NE(run.Err.find(GetParam().Message), std::string::npos) << run.Err;
    // " passes, " is part of the closing line of a run, so its absence shows that no run was
    // reported.
    EXPECT_EQ(run.Err.find(" passes, "), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
}

// The last row differs in form. "-" is turned down as a name, with the program's name in front and
// a pointer to the help, while the other rows name the path and what was found there.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerStructureFile,
    ::testing::Values(
        TNotAFileCase{"endless device", "/dev/zero", "/dev/zero: is not a regular file but a device\n"},
        TNotAFileCase{"random device", "/dev/urandom", "/dev/urandom: is not a regular file but a device\n"},
        TNotAFileCase{"empty device", "/dev/null", "/dev/null: is not a regular file but a device\n"},
        TNotAFileCase{"pipe without a writer", "pipe", "pipe: is not a regular file but a pipe\n"},
        TNotAFileCase{"folder", ".", ".: is a folder, not a file\n"},
        TNotAFileCase{"standard input", "-",
                      "strandwise-run: - is not a structure file; give the path of a .stw file (see "
                      "strandwise-run --help)\n"}),
    TNamedCase());

// An item that cannot open its file does not halt the run. Items 1 and 3 both report, the run
// still closes with "Done", and only the status 4 tells it from a run without errors.
TEST(RunnerRobustness, ItemErrorsArePrintedBeforeTheClosingLineAndGiveStatusFour) {
    TRunnerOutput run = RunRunner(Fixture("file-cannot-open.stw"), FIXTURES_DIR);
    EXPECT_EQ(run.Status, 4);
    const std::string errors =
        "item 1 (file): Cannot open file \"no-such-folder/in.txt\": No such file or directory\n"
        "item 3 (file): Cannot open file \".\": Is a directory\n";
    // Searching for the errors and the start of the closing line as one string pins their order
    // and that nothing stands between them. The leading "\n" makes the first error begin a line of
    // its own.
    EXPECT_NE(run.Err.find("\n" + errors + "1 pass, "), std::string::npos) << run.Err;
    // ", Done\n" is 7 characters long, so this compares the very end of stderr.
    EXPECT_EQ(run.Err.substr(run.Err.size() - 7), ", Done\n");
    // With --json the same errors are expected on stdout, as an array in the order of the items
    // and with the quotes around the paths escaped. The status does not change.
    run = RunRunner("--json " + Fixture("file-cannot-open.stw"), FIXTURES_DIR);
    EXPECT_EQ(run.Status, 4);
    EXPECT_NE(
        run.Out.find(
            "\"halted\":false,\"errors\":[\"item 1 (file): Cannot open file \\\"no-such-folder/in.txt\\\": "
            "No such file or directory\",\"item 3 (file): Cannot open file \\\".\\\": Is a directory\"]"),
        std::string::npos)
        << run.Out;
}

// The structure has 50002 items, each depending on the one before it. Code that followed the links
// by recursion would go 50000 calls deep here. Since 50000 is even, the reversals cancel out and
// "abc" must come back as it went in.
TEST(RunnerRobustness, AChainOfFiftyThousandItemsRuns) {
    TTempFolder folder;
    folder.Write("chain.stw", ReverseChain(50000, "abc"));
    TRunnerOutput run = RunRunner("chain.stw", folder.Path());
    // Only the last 300 characters are shown, because stderr may be very long with this many
    // items. The test of the size keeps the unsigned subtraction from wrapping on a shorter text.
    EXPECT_EQ(run.Status, 0) << run.Err.substr(run.Err.size() > 300 ? run.Err.size() - 300 : 0);
    EXPECT_EQ(run.Out, "abc");
}

// The count stays below the limit of 100000 ports that the refusal table above shows, so this load
// must succeed.
TEST(RunnerRobustness, TwentyThousandLinkedInputsLoad) {
    TTempFolder folder;
    std::string file = "<swData><item class=\"join\" inputs=\"20000\">";
    // The join comes first and refers to j1 to j20000 before any item with such an output has been
    // read, so the references have to be resolved forwards.
    for (int i = 1; i <= 20000; ++i)
        file += "<link name=\"input" + std::to_string(i) + "\" ref=\"j" + std::to_string(i) + "\"/>";
    file += "</item>";
    for (int i = 1; i <= 20000; ++i)
        file += "<item class=\"tinyconst\"><link name=\"output\" ref=\"j" + std::to_string(i) + "\"/></item>";
    folder.Write("join.stw", file + "</swData>");
    TRunnerOutput run = RunRunner("--no-run join.stw", folder.Path());
    EXPECT_EQ(run.Status, 0);
    // One join and 20000 constants make 20001 items, and each pair of an input and an output with
    // the same reference is one link. The comparison is of the whole text, so --no-run must not
    // add a closing line.
    EXPECT_EQ(run.Err, "20001 items loaded, 20000 links\n");
}

// A read that never ends, or that waits for a writer that never comes, ends at the time limit
// or at Ctrl+C, "Aborted by user".
TEST(RunnerRobustness, EndlessReadsStopAtTheTimeLimit) {
    TTempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0644), 0);
    folder.Write("pipe.stw",
                 "<swData><item class=\"largefile\"><link name=\"read\" ref=\"a\"/><path>pipe</path></item>"
                 "<item class=\"viewer\"><link name=\"input\" ref=\"a\"/></item></swData>");
    // The two fixtures have data without end, while pipe.stw waits on a pipe without a writer. The
    // limit therefore has to end both a read that keeps delivering and one that is blocked.
    for (const std::string& file : {Fixture("file-endless-device.stw"), Fixture("largefile-endless-line.stw"),
                                    std::string("pipe.stw")}) {
        SCOPED_TRACE(file);
        TRunnerOutput run = RunRunner("--timeout 0.2 " + file, folder.Path());
        EXPECT_EQ(run.Status, 3) << run.Err;
        // ", Aborted by user\n" is 18 characters long, so it has to be the very end of stderr.
        EXPECT_EQ(run.Err.substr(run.Err.size() - 18), ", Aborted by user\n") << run.Err;
        // Nothing half read may reach stdout.
        EXPECT_EQ(run.Out, "");
    }
}

TEST(RunnerRobustness, AnInterruptStopsAnEndlessRead) {
    TTempFolder folder;
    // Once the file is loaded the run is about to start: SIGINT, again until the runner has ended.
    const std::string err = ShellQuote(folder.File("err"));
    // The shell polls stderr for the word "loaded", so the signal cannot come before the structure
    // is read. It then repeats SIGINT until kill fails because the process is gone. A shell
    // without job control starts background commands with SIGINT ignored, so the runner has to set
    // its own handling in spite of that. The final wait hands the runner's exit status on as the
    // status of the whole command.
    const std::string command =
        ShellQuote(RUNNER_PATH) + " " + Fixture("file-endless-device.stw") + " >/dev/null 2>" + err +
        " & pid=$!; until grep -q loaded " + err +
        "; do sleep 0.05; done; sleep 0.2; while kill -INT $pid 2>/dev/null; do sleep 0.1; "
        "done; wait $pid";
    EXPECT_EQ(ShellStatus(command), 3);
    const std::string text = ReadFileBytes(folder.File("err"));
    EXPECT_NE(text.find(", Aborted by user\n"), std::string::npos) << text;
}

namespace {

// The signals with which timeout, GNU parallel, systemd and a closed terminal end a program.
struct TSignalCase {
    std::string Name;
    // Written without SIG, because it is put straight after "kill -" in the command.
    std::string Signal; // as kill takes it
};

void PrintTo(const TSignalCase& c, std::ostream* out) {
    *out << c.Name;
}

class RunnerSignal : public ::testing::TestWithParam<TSignalCase> {};

// This bounds the output to 20000000 entries of 8 bytes, which is 160 MB. It also has to stay
// below 100000000, where the entry numbers would grow to nine digits and the 8-byte steps of the
// check below would no longer fit.
constexpr long long PassBound = 20000000;

// The passes of a closing line "N passes, S seconds, MESSAGE" at the end of text; -1 for none.
long long ClosingPasses(const std::string& text) {
    // The search starts at the last character but one, to step over the newline that ends the
    // text. For "3 items loaded\n12 passes, 0.1 seconds, Done\n" it finds the newline before "12",
    // and stoll reads 12 and stops at the space. Text with no earlier newline is taken whole.
    const size_t start = text.rfind('\n', text.size() > 1 ? text.size() - 2 : 0);
    const std::string line = text.substr(start == std::string::npos ? 0 : start + 1);
    // Only the plural form counts, so a line that begins "1 pass, " gives -1 too.
    return line.find(" passes, ") == std::string::npos ? -1 : std::stoll(line);
}

} // namespace

// index-endless-file.stw numbers without end, one eight-digit entry a pass, into a Large file
// item. The signal stops the run as Ctrl+C does: the closing line, status 3, and the file holds
// every entry the run made, the writer's buffer included. The pass limit only keeps a runner that
// would not stop from filling the disk; the signal comes long before it.
TEST_P(RunnerSignal, StopsTheRunAndKeepsEveryEntryWritten) {
    TTempFolder folder;
    // The loop waits until numbers.txt holds something, so that there are entries to check, and
    // gives up if the runner has already ended, which kill -0 tests without sending a signal.
    // Status 99 marks a failed cd, so that it cannot be taken for a status of the runner.
    const std::string command = "cd " + ShellQuote(folder.Path()) + " || exit 99; " +
                                ShellQuote(RUNNER_PATH) + " --max-passes " + std::to_string(PassBound) + " " +
                                Fixture("index-endless-file.stw") +
                                " 2>err </dev/null & pid=$!; until [ -s numbers.txt ] || ! kill -0 $pid "
                                "2>/dev/null; do sleep 0.05; done; kill -" +
                                GetParam().Signal + " $pid; wait $pid";
    // A runner that let the signal kill it would give 143 for SIGTERM or 129 for SIGHUP here,
    // since wait reports 128 plus the signal's number.
    EXPECT_EQ(ShellStatus(command), 3);
    const std::string err = ReadFileBytes(folder.File("err"));
    // An assertion, because size() - 18 on the next line would wrap on a shorter text.
    ASSERT_GT(err.size(), 18u);
    EXPECT_EQ(err.substr(err.size() - 18), ", Aborted by user\n") << err;
    const std::string numbers = ReadFileBytes(folder.File("numbers.txt"));
    ASSERT_FALSE(numbers.empty());
    // A run that reaches its pass limit can also end with status 3, so this shows that the signal
    // and not the limit stopped it.
    EXPECT_LT(ClosingPasses(err), PassBound) << err;
    // One entry a pass means that the two counts agree exactly. Fewer entries would mean that
    // buffered output was lost at the stop.
    EXPECT_EQ(static_cast<long long>(numbers.size() / 8), ClosingPasses(err)) << err;
    // The loop compares whole groups of 8 bytes, so a last entry cut short has to be ruled out
    // first.
    ASSERT_EQ(numbers.size() % 8, 0u);
    // Room for the 20 digits of the largest 64-bit size_t and the closing zero.
    char expected[24];
    for (size_t at = 0; at < numbers.size(); at += 8) {
        // The entry at byte 0 must be 00000001, at byte 8 00000002 and at byte 792 00000100. A
        // lost, doubled or reordered entry shows at the first byte where it happens.
        std::snprintf(expected, sizeof expected, "%08zu", at / 8 + 1);
        ASSERT_EQ(numbers.compare(at, 8, expected), 0) << "at byte " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, RunnerSignal,
                         ::testing::Values(TSignalCase{"SIGTERM", "TERM"}, TSignalCase{"SIGHUP", "HUP"}),
                         TNamedCase());

TEST(RunnerRobustness, PassLimitsTakeAnyCountUpToTheLargest) {
    // 9223372036854775807 is the largest signed 64-bit number and is accepted, while one more is
    // refused and not wrapped or cut down. 3000000000 does not fit a signed 32-bit integer. "1e3"
    // must not be read as 1 with the rest ignored.
    const std::pair<std::string, int> cases[] = {
        {"9223372036854775807", 0},  {"3000000000", 0}, {"9223372036854775808", 2},
        {"99999999999999999999", 2}, {"-1", 2},         {"1e3", 2},
    };
    for (const auto& [count, status] : cases) {
        SCOPED_TRACE(count);
        TRunnerOutput run = RunRunner("--max-passes " + count + " " + Fixture("constant-viewer.stw"));
        EXPECT_EQ(run.Status, status) << run.Err;
        if (status == 2) {
            EXPECT_NE(run.Err.find("--max-passes"), std::string::npos) << run.Err;
        }
    }
}

// When the items finish within the very pass that uses up the limit, finishing wins. With
// --max-passes 1 the one allowed pass is enough, so the run is "Done" and not aborted.
TEST(RunnerRobustness, ARunWhoseItemsAllFinishedIsDoneWhateverLimitCameWithIt) {
    for (const char* limit : {"--max-passes 1", "--timeout 0"}) {
        SCOPED_TRACE(limit);
        TRunnerOutput run = RunRunner(std::string(limit) + " " + Fixture("constant-viewer.stw"));
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err.substr(run.Err.size() - 7), ", Done\n") << run.Err;
    }
    TRunnerOutput run = RunRunner("--max-passes 0 " + Fixture("constant-viewer.stw"));
    EXPECT_EQ(run.Status, 3) << "no pass is made: the items did not finish";
}

// The reader is given alias.txt and the writer data.txt, so comparing the paths as text would miss
// the clash. The files behind the names have to be compared, and before the writer opens its file,
// since opening it for writing could already empty it.
TEST(RunnerRobustness, AFileReadByOneItemAndWrittenByAnotherIsRefusedAndKeepsItsBytes) {
    for (bool writerFirst : {true, false}) {
        SCOPED_TRACE(writerFirst ? "writer first" : "reader first");
        TTempFolder folder;
        folder.Write("data.txt", "precious");
        // The target is relative to the folder of the link, so it means the data.txt beside it.
        ASSERT_EQ(symlink("data.txt", folder.File("alias.txt").c_str()), 0);
        folder.Write("both.stw", ReadAndWrite("alias.txt", "data.txt", writerFirst));
        TRunnerOutput run = RunRunner("both.stw", folder.Path());
        EXPECT_EQ(run.Status, 1) << run.Err;
        EXPECT_NE(run.Err.find("0 passes, "), std::string::npos) << run.Err;
        // The text stops before the item number, which differs between the two orders.
        EXPECT_NE(run.Err.find("Cannot run: the file \"data.txt\" is written by item"), std::string::npos)
            << run.Err;
        EXPECT_EQ(ReadFileBytes(folder.File("data.txt")), "precious");
    }
}

TEST(RunnerRobustness, AGlobalPatternFindsTheMatchThatBeginsAtTheLfOfACrLf) {
    TRunnerOutput run = RunRunner(Fixture("replace-after-crlf.stw"));
    EXPECT_EQ(run.Status, 0);
    // The CR stays outside the brackets and the LF inside, so the match began between the two
    // bytes of one line end.
    EXPECT_EQ(run.Out, "a\r[\nb]");
}

// A save that put a new file in the place of the given name would turn the link, or the pipe, into
// a regular file. The test looks at the kind of both names afterwards to rule that out.
TEST(RunnerRobustness, SaveWritesThroughALinkAndRefusesAPipe) {
    TTempFolder folder;
    folder.Write("target.stw", "old");
    ASSERT_EQ(symlink("target.stw", folder.File("link.stw").c_str()), 0);
    mkfifo(folder.File("pipe").c_str(), 0644);
    TRunnerOutput run =
        RunRunner("--no-run --save link.stw " + Fixture("constant-viewer.stw"), folder.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it and report the target.
    ASSERT_EQ(lstat(folder.File("link.stw").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // rfind with position 0 can match only at the start, so this tests that the target now begins
    // with "<swData".
    EXPECT_EQ(ReadFileBytes(folder.File("target.stw")).rfind("<swData", 0), 0u);

    run = RunRunner("--no-run --save pipe " + Fixture("constant-viewer.stw"), folder.Path());
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("Could not save \"pipe\": it is a pipe"), std::string::npos) << run.Err;
    ASSERT_EQ(lstat(folder.File("pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A disk that fills up, here a file size limit, which fails the write the same way part-way.
TEST(RunnerRobustness, ASaveThatRunsOutOfRoomLeavesTheOldFile) {
    TTempFolder folder;
    folder.Write("big.stw", BigConstant());
    folder.Write("out.stw", "old contents");
    // Going over a file size limit raises SIGXFSZ, which by default ends the process. Ignoring it
    // is inherited by the runner, so its write fails with "File too large" instead. Bash counts
    // the limit in units of 1024 bytes, so 16 allows 16384 bytes, far less than the constant
    // needs.
    const std::string command = "cd " + ShellQuote(folder.Path()) + " && trap '' XFSZ && ulimit -f 16 && " +
                                ShellQuote(RUNNER_PATH) + " --no-run --save out.stw big.stw 2>err";
    // std::system uses /bin/sh, which may count the limit in other units, so bash is named here.
    // The command is quoted a second time to reach it as one argument.
    EXPECT_EQ(ShellStatus("bash -c " + ShellQuote(command)), 2);
    EXPECT_NE(ReadFileBytes(folder.File("err")).find("Could not save \"out.stw\": File too large"),
              std::string::npos)
        << ReadFileBytes(folder.File("err"));
    EXPECT_EQ(ReadFileBytes(folder.File("out.stw")), "old contents");
}

// A real full disk and a read-only one, on file systems of their own, where this machine lets a
// test mount them (as root, in a mount namespace of its own).
TEST(RunnerRobustness, ASaveOntoAFullOrReadOnlyDiskLeavesTheOldFile) {
    // The trial run of unshare matters because even root may be denied a new mount namespace, for
    // example in a container.
    if (geteuid() != 0 || ShellStatus("unshare -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace";
    TTempFolder folder;
    folder.Write("big.stw", BigConstant());
    mkdir(folder.File("disk").c_str(), 0755);
    const std::string disk = ShellQuote(folder.File("disk"));
    const std::string save = ShellQuote(RUNNER_PATH) + " --no-run --save " + disk + "/out.stw " +
                             ShellQuote(folder.File("big.stw"));
    // Both rounds mount a 16 KB disk and put the old file on it. The "ro" round then remounts it
    // read-only, since the old file could not be written afterwards.
    for (const std::string& option : {std::string("size=16k"), std::string("ro")}) {
        SCOPED_TRACE(option);
        // The runner's status goes to a file, so a failing exit of the shell means that the setup
        // failed and not the save. The mount vanishes with its namespace, so the shell copies
        // out.stw to "after" while it can still see it. All the results lie outside the small
        // disk, where there is room for them.
        const std::string inside =
            "mount -t tmpfs -o size=16k tmpfs " + disk + " && printf 'old contents' > " + disk +
            "/out.stw && " + (option == "ro" ? "mount -o remount,ro " + disk + " && " : "") + "{ " + save +
            " 2>" + ShellQuote(folder.File("err")) + "; echo $? >" + ShellQuote(folder.File("status")) +
            "; cat " + disk + "/out.stw >" + ShellQuote(folder.File("after")) + "; }";
        if (ShellStatus("unshare -m sh -c " + ShellQuote(inside)) != 0) GTEST_SKIP() << "cannot mount here";
        EXPECT_EQ(ReadFileBytes(folder.File("status")), "2\n");
        // The reason after the colon is left open, because a full disk and a read-only one give
        // different ones.
        EXPECT_NE(ReadFileBytes(folder.File("err")).find("out.stw\": "), std::string::npos)
            << ReadFileBytes(folder.File("err"));
        EXPECT_EQ(ReadFileBytes(folder.File("after")), "old contents");
    }
}

// A File item whose file cannot be created (a folder without write permission, or on a read-only
// disk where the test may mount one) reports it, names the file, and the run goes on.
TEST(RunnerRobustness, AFileThatCannotBeCreatedIsReportedWithItsName) {
    TTempFolder folder;
    mkdir(folder.File("locked").c_str(), 0755);
    folder.Write("write.stw",
                 "<swData><item class=\"tinyconst\"><link name=\"output\" ref=\"a\"/><value>x</value>"
                 "</item><item class=\"file\"><link name=\"write\" ref=\"a\"/><path>" +
                     folder.File("locked/out.txt") + "</path></item></swData>");
    const std::string run = ShellQuote(RUNNER_PATH) + " " + ShellQuote(folder.File("write.stw")) + " 2>" +
                            ShellQuote(folder.File("err"));
    int status;
    // Permission bits do not hold root back, so as root the folder is covered with an empty
    // read-only disk instead. Other users cannot mount one, but for them removing the write
    // permission is enough.
    if (geteuid() != 0) {
        chmod(folder.File("locked").c_str(), 0555);
        status = ShellStatus(run);
        chmod(folder.File("locked").c_str(), 0755);
    } else {
        const std::string locked = ShellQuote(folder.File("locked"));
        // The braces let the shell succeed whatever the runner returns, so a failure here means
        // that the mount did not work and the test is skipped.
        const std::string inside = "mount -t tmpfs -o ro tmpfs " + locked + " && { " + run + "; echo $? >" +
                                   ShellQuote(folder.File("status")) + "; }";
        if (ShellStatus("unshare -m sh -c " + ShellQuote(inside) + " 2>/dev/null") != 0)
            GTEST_SKIP() << "cannot mount here";
        // stoi stops at the newline that echo wrote after the number.
        status = std::stoi(ReadFileBytes(folder.File("status")));
    }
    EXPECT_EQ(status, 4);
    const std::string err = ReadFileBytes(folder.File("err"));
    // The text ends at the colon, since the system's reason depends on which of the two ways was
    // taken.
    EXPECT_NE(err.find("item 2 (file): Cannot create file \"" + folder.File("locked/out.txt") + "\": "),
              std::string::npos)
        << err;
}
