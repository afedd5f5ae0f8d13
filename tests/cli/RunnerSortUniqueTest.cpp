// Sort lines and Unique through the runner, each between a Large file that reads lines and one
// that writes them. Where sort and uniq define the result (lines that end with LF), the same
// bytes through the tool give the same output.
#include "RunnerProcess.h"
#include "TempFolder.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

// What a shell command writes when given the bytes of the folder's given.txt.
std::string ToolOutput(const TTempFolder& folder, const std::string& tool) {
    // The folder's given.txt must have been written before the call. The redirection stands after
    // the tool, so the tool may be any command that reads standard input.
    const std::string command = "cd " + ShellQuote(folder.Path()) + " && " + tool + " <given.txt >tool.out";
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a string.
    EXPECT_EQ(std::system(command.c_str()), 0) << tool;
    return ReadWhole(folder.File("tool.out"));
}

// A tab for the tools' -t, as /bin/sh writes one.
const std::string Tab = "\"$(printf '\\t')\"";

// sort-lines.stw: Large file (lines) -> Sort lines -> Large file.
struct TSortCase {
    std::string Name;
    // The exact bytes of given.txt, line ends included, which both the runner and the tool read.
    std::string Input;
    std::string Sets;   // --set options of item 2, the Sort lines
    std::string Tool;   // the command that sorts the same bytes alike; empty where none does
    std::string Sorted; // what the runner writes
};

void PrintTo(const TSortCase& c, std::ostream* out) {
    *out << c.Name;
}

class SortLines : public ::testing::TestWithParam<TSortCase> {};

// This has to stand below Tab, since objects in one file are initialized from top to bottom.
// LC_ALL=C makes sort compare bytes, and -s keeps lines with equal keys in their input order. With
// field 2 as the key, x2 y1 z2 w1 therefore becomes y1 w1 x2 z2. Descending reverses the keys but
// not such ties. In numeric order text without a number counts as 0, so "x" falls between -1 and
// 2.5. Strings such as "\x80" "a" are split because the hex escape would otherwise take in the a.
const TSortCase SortCases[] = {
    {"ordinary lines", "pear\napple\nfig\n", "", "LC_ALL=C sort -s", "apple\nfig\npear\n"},
    {"empty input", "", "", "LC_ALL=C sort -s", ""},
    {"one entry", "only\n", "", "LC_ALL=C sort -s", "only\n"},
    {"one entry without a line end", "only", "", "LC_ALL=C sort -s", "only\n"},
    {"lines LF, the last without an end", "b\nc\na", "", "LC_ALL=C sort -s", "a\nb\nc\n"},
    // sort would compare the CR too and put "a\x01" first.
    {"lines CR LF compare without their ends", "b\r\na\x01\r\na\r\n", "", "", "a\r\na\x01\r\nb\r\n"},
    {"a last line without an end takes CR LF when most lines have it", "c\r\nb\r\nz\na", "", "",
     "a\r\nb\r\nc\r\nz\n"},
    {"a last line without an end takes LF when most lines have it", "c\nb\r\nz\na", "", "", "a\nb\r\nc\nz\n"},
    {"bytes that are not UTF-8 compare as unsigned bytes",
     "\xff\n\x80"
     "a\nz\n\x01\n",
     "", "LC_ALL=C sort -s",
     "\x01\nz\n\x80"
     "a\n\xff\n"},
    {"equal keys keep their input order", "x\t2\ny\t1\nz\t2\nw\t1\n", "--set 2.field=2",
     "LC_ALL=C sort -s -t " + Tab + " -k2,2", "y\t1\nw\t1\nx\t2\nz\t2\n"},
    {"a field beyond the last is empty", "a\tz\nb\nc\ty\n", "--set 2.field=2",
     "LC_ALL=C sort -s -t " + Tab + " -k2,2", "b\nc\ty\na\tz\n"},
    {"field with another separator", "1;b;x\n2;a;y\n3;b;a\n", "--set 2.field=2 --set 2.separator=';'",
     "LC_ALL=C sort -s -t ';' -k2,2", "2;a;y\n1;b;x\n3;b;a\n"},
    {"descending", "b\na\nc\na\n", "--set 2.descending=1", "LC_ALL=C sort -s -r", "c\nb\na\na\n"},
    {"descending keeps equal keys in their input order", "B\na\nb\nA\n",
     "--set 2.descending=1 --set 2.ignoreCase=1", "LC_ALL=C sort -s -r -f", "B\nb\na\nA\n"},
    {"ignore case folds to capitals", "b\nB\na\n_\nA\n", "--set 2.ignoreCase=1", "LC_ALL=C sort -s -f",
     "a\nA\nb\nB\n_\n"},
    {"numeric", "10\n9\n-1\nx\n2.5\n 3\n", "--set 2.numeric=1", "LC_ALL=C sort -s -n",
     "-1\nx\n2.5\n 3\n9\n10\n"},
    {"numeric, no number and every zero are equal", "b\n0\na\n-0\n.0\n-\n", "--set 2.numeric=1",
     "LC_ALL=C sort -s -n", "b\n0\na\n-0\n.0\n-\n"},
    {"numeric leading zeroes and fractions", "007\n7.10\n7.1\n6.999\n-7.5\n-7.25\n", "--set 2.numeric=1",
     "LC_ALL=C sort -s -n", "-7.5\n-7.25\n6.999\n007\n7.10\n7.1\n"},
    {"numeric beyond 64 bits", "123456789012345678901234567890\n99999999999999999999\n5\n",
     "--set 2.numeric=1", "LC_ALL=C sort -s -n", "5\n99999999999999999999\n123456789012345678901234567890\n"},
    {"numeric field descending", "a,3\nb,10\nc,3\nd,x\n",
     "--set 2.field=2 --set 2.separator=, --set 2.numeric=1 --set 2.descending=1",
     "LC_ALL=C sort -s -t, -k2,2nr", "b,10\na,3\nc,3\nd,x\n"},
};

} // namespace

TEST_P(SortLines, SortsAsSortDoes) {
    const TSortCase& c = GetParam();
    TTempFolder folder;
    folder.Write("given.txt", c.Input);
    // The options replace the files of items 1 and 3, so the sorted entries arrive on stdout.
    TRunnerOutput run =
        RunRunner(c.Sets + " --input 1=given.txt --output 3=- " + Fixture("sort-lines.stw"), folder.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.Sorted);
    // The tool is held to the same expected text as the runner. A mistake in the table therefore
    // shows up as a failure of the tool, and is not passed on as the rule for the runner.
    if (!c.Tool.empty()) {
        EXPECT_EQ(ToolOutput(folder, c.Tool), c.Sorted) << c.Tool;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SortLines, ::testing::ValuesIn(SortCases), TNamedCase());

namespace {

// unique.stw: Large file (lines) -> Unique -> Large file, its duplicates -> another Large file.
struct TUniqueCase {
    std::string Name;
    std::string Input;
    std::string Sets; // --set options of item 2, the Unique
    std::string Tool; // the command that gives the same output from the same bytes; empty where none does
    // What stays, on stdout, each entry with the line end of its first occurrence.
    std::string Output;
    // What was dropped, in input order and with its own spelling and line end.
    std::string Duplicates;
};

void PrintTo(const TUniqueCase& c, std::ostream* out) {
    *out << c.Name;
}

class Unique : public ::testing::TestWithParam<TUniqueCase> {};

// These strings have to stand above UniqueCases, which is built from them when the program starts.
const std::string Adjacent = "--set 2.mode=adjacent";
const std::string Count = "--set 2.mode=count";
// The leading space lets this be appended to one of the modes above, as in Adjacent + IgnoreCase.
// On its own the space does no harm.
const std::string IgnoreCase = " --set 2.ignoreCase=1";

// Without a mode, an entry is dropped if it was seen anywhere before: b a b c a gives b a c, with
// b a as duplicates. Adjacent drops only repeats that follow directly, so a a b a gives a b a.
// Count puts the number in front, padded to seven places as uniq -c does. For b a b it counts 2 b
// and 1 a, where uniq would count three separate runs, so that row names no tool. Rows with CR LF
// name none either, because the tools treat the CR as part of the line.
const TUniqueCase UniqueCases[] = {
    {"ordinary lines", "b\na\nb\nc\na\n", "", "LC_ALL=C awk '!seen[$0]++'", "b\na\nc\n", "b\na\n"},
    {"empty input", "", "", "LC_ALL=C awk '!seen[$0]++'", "", ""},
    {"one entry", "a\n", "", "LC_ALL=C awk '!seen[$0]++'", "a\n", ""},
    {"CR LF and LF are the same entry", "a\r\na\nb", "", "", "a\r\nb", "a\n"},
    {"a last line without an end is the line with one", "a\nb\na", "", "", "a\nb\n", "a"},
    {"bytes that are not UTF-8", "\xff\n\xfe\n\xff\n", "", "LC_ALL=C awk '!seen[$0]++'", "\xff\n\xfe\n",
     "\xff\n"},
    {"ignore case", "Ab\naB\nab\nc\n", IgnoreCase, "LC_ALL=C awk '!seen[toupper($0)]++'", "Ab\nc\n",
     "aB\nab\n"},
    {"adjacent", "a\na\nb\na\n", Adjacent, "LC_ALL=C uniq", "a\nb\na\n", "a\n"},
    {"adjacent empty input", "", Adjacent, "LC_ALL=C uniq", "", ""},
    {"adjacent CR LF", "a\r\na\nb\r\n", Adjacent, "", "a\r\nb\r\n", "a\n"},
    {"adjacent ignore case", "a\nA\nb\nB\na\n", Adjacent + IgnoreCase, "LC_ALL=C uniq -i", "a\nb\na\n",
     "A\nB\n"},
    {"count", "a\na\nb\nc\nc\nc\n", Count, "LC_ALL=C uniq -c", "      2 a\n      1 b\n      3 c\n",
     "a\nc\nc\n"},
    {"count empty input", "", Count, "LC_ALL=C uniq -c", "", ""},
    {"count one entry", "x\n", Count, "LC_ALL=C uniq -c", "      1 x\n", ""},
    {"count in the order first seen", "b\na\nb\n", Count, "", "      2 b\n      1 a\n", "b\n"},
    {"count CR LF and a last line without an end", "a\r\nb\na", Count, "", "      2 a\r\n      1 b\n", "a"},
    {"count ignore case keeps the first spelling", "Foo\nfoo\nFOO\n", Count + IgnoreCase,
     "LC_ALL=C uniq -c -i", "      3 Foo\n", "foo\nFOO\n"},
};

} // namespace

TEST_P(Unique, PassesTheFirstOfEachAndDropsTheRest) {
    const TUniqueCase& c = GetParam();
    TTempFolder folder;
    folder.Write("given.txt", c.Input);
    // Item 3 writes what is kept to stdout, and item 4 writes the duplicates to a file, so the two
    // streams can be checked apart.
    TRunnerOutput run = RunRunner(c.Sets + " --input 1=given.txt --output 3=- --output 4=" +
                                      ShellQuote(folder.File("duplicates.txt")) + " " + Fixture("unique.stw"),
                                  folder.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.Output);
    EXPECT_EQ(ReadWhole(folder.File("duplicates.txt")), c.Duplicates);
    // The tools produce only the kept lines, so the duplicates are checked against the table
    // alone.
    if (!c.Tool.empty()) {
        EXPECT_EQ(ToolOutput(folder, c.Tool), c.Output) << c.Tool;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Unique, ::testing::ValuesIn(UniqueCases), TNamedCase());

namespace {

// Settings a run cannot use halt it with a message naming the item and the setting.
struct TRefusedCase {
    std::string Name;
    // Has the same name as the function Fixture. The test reaches it through c, so the call
    // Fixture(c.Fixture) still finds the function.
    std::string Fixture;
    std::string Sets;
    std::string Message;
};

void PrintTo(const TRefusedCase& c, std::ostream* out) {
    *out << c.Name;
}

class RefusedSortSettings : public ::testing::TestWithParam<TRefusedCase> {};

} // namespace

TEST_P(RefusedSortSettings, HaltTheRunNamingTheSetting) {
    const TRefusedCase& c = GetParam();
    TTempFolder folder;
    // Ordinary input that sorts without trouble, so that only the setting can be the reason for
    // the halt.
    folder.Write("given.txt", "b\na\n");
    TRunnerOutput run =
        RunRunner(c.Sets + " --input 1=given.txt --output 3=- " + Fixture(c.Fixture), folder.Path());
    // Status 1 and not 2: the option is accepted as given, and it is the run that finds the value
    // unusable.
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
}

// The separator rows also set a field, since a separator has a meaning only when the entry is
// divided into fields. Nothing follows the = in the last row, which sets an empty separator and
// does not leave the setting as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSortSettings,
    ::testing::Values(TRefusedCase{"a field below 0", "sort-lines.stw", "--set 2.field=-1",
                                   "Sort lines: the field must be 0 (the whole entry) or more, not -1"},
                      TRefusedCase{"a separator of two bytes", "sort-lines.stw",
                                   "--set 2.field=1 --set 2.separator=ab",
                                   "Sort lines: the separator must be one byte, not \"ab\""},
                      TRefusedCase{"an empty separator", "sort-lines.stw",
                                   "--set 2.field=1 --set 2.separator=",
                                   "Sort lines: the separator must be one byte, not \"\""}),
    TNamedCase());
