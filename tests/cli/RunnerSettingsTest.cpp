// --set and --list through the runner as a user runs it, on settings.stw: five small chains
// (a Replace, a Select, a Split over a multi-line constant, a Translate, an Index), each into a
// Viewer, and a Comment.
#include "RunnerProcess.h"
#include "TempFolder.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

// One string for each Viewer, items 3, 6, 9, 12 and 16 in this order. In the first chain "A-a-a"
// becomes "A-x-a" because only the first match is replaced. The second is empty because the
// pattern "error" does not match "Error". In the last, "ab" is split into two entries, which are
// numbered 01 and 02.
const char Unchanged[] = R"(["A-x-a","","a","Ab a","0102"])";

struct TSetCase {
    std::string Name;
    // Pasted into the command line as it is, so a value with characters special to the shell must
    // bring its own quotes.
    std::string Sets;
    // The whole JSON array. A setting that reached a wrong chain as well would therefore show up.
    std::string Viewers;
};

void PrintTo(const TSetCase& c, std::ostream* out) {
    *out << c.Name;
}

class SetOption : public ::testing::TestWithParam<TSetCase> {};

// One option the runner must turn down. It has its own suite because the status, the output and
// the saved file are all checked differently from an accepted one.
struct TBadSetCase {
    std::string Name;
    std::string Sets;
    // The text that must directly follow "strandwise-run: " on stderr.
    std::string Message;
};

void PrintTo(const TBadSetCase& c, std::ostream* out) {
    *out << c.Name;
}

class BadSetOption : public ::testing::TestWithParam<TBadSetCase> {};

} // namespace

// The baseline for the table below. If the fixture changes, this fails first and tells that the
// expectations are out of date. The parameterized tests run under the name Settings/SetOption, so
// the plain name is free for this one.
TEST(SetOption, WithoutOneTheFixtureGivesItsOwnOutput) {
    TRunnerOutput run = RunRunner("--json " + Fixture("settings.stw"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Viewers(run), Unchanged);
}

TEST_P(SetOption, ChangesTheRunsOutput) {
    TRunnerOutput run = RunRunner("--json " + GetParam().Sets + " " + Fixture("settings.stw"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Viewers(run), GetParam().Viewers);
}

// Most rows change one chain and leave four strings as they were. An indexStep of 3 numbers the
// entries 1 and 4, giving "0104", and a length of 3 gives "001002". "split:1" means the first
// split, item 8. In "1.value=a=b.a" only the first dot and the first = separate, so the value is
// "a=b.a" and the replacement gives "x=b.a". GoogleTest allows only letters, digits and
// underscores in test names, so TNamedCase has to turn these names into such, without making two
// alike.
INSTANTIATE_TEST_SUITE_P(
    Settings, SetOption,
    ::testing::Values(
        TSetCase{"small constant value", "--set 1.value=b-a", R"(["b-x","","a","Ab a","0102"])"},
        TSetCase{"replace pattern", "--set 2.pattern=A", R"(["x-a-a","","a","Ab a","0102"])"},
        TSetCase{"replace text", "--set '2.replace=[$&]'", R"(["A-[a]-a","","a","Ab a","0102"])"},
        TSetCase{"replace global", "--set 2.global=1", R"(["A-x-x","","a","Ab a","0102"])"},
        TSetCase{"replace ignore case", "--set 2.ignoreCase=1", R"(["x-a-a","","a","Ab a","0102"])"},
        TSetCase{"a box turned on by a word", "--set 2.ignoreCase=Yes", R"(["x-a-a","","a","Ab a","0102"])"},
        TSetCase{"a box turned off by a word", "--set 2.ignoreCase=on --set 2.ignoreCase=OFF",
                 R"(["A-x-a","","a","Ab a","0102"])"},
        TSetCase{"a box turned off by no", "--set 2.global=true --set 2.global=no",
                 R"(["A-x-a","","a","Ab a","0102"])"},
        TSetCase{"select pattern", "--set select:1.pattern=E", R"(["A-x-a","Error","a","Ab a","0102"])"},
        TSetCase{"select ignore case", "--set 5.ignoreCase=1", R"(["A-x-a","Error","a","Ab a","0102"])"},
        TSetCase{"constant value with LF line ends", "--set " + ShellQuote("7.value=xy\nzw"),
                 R"(["A-x-a","","x","Ab a","0102"])"},
        TSetCase{"split multi-line", "--set 8.multiLine=1", R"(["A-x-a","","ac","Ab a","0102"])"},
        TSetCase{"split pattern", "--set 'split:1.pattern=.$'", R"(["A-x-a","","d","Ab a","0102"])"},
        TSetCase{"split ignore case", "--set 8.pattern=C --set 8.ignoreCase=1",
                 R"(["A-x-a","","c","Ab a","0102"])"},
        TSetCase{"translate ignore case", "--set 11.ignorecase=1", R"(["A-x-a","","a","ba a","0102"])"},
        TSetCase{"translate global", "--set translate:1.global=1", R"(["A-x-a","","a","Ab b","0102"])"},
        TSetCase{"index start", "--set 15.indexStart=5", R"(["A-x-a","","a","Ab a","0506"])"},
        TSetCase{"index step", "--set 15.indexStep=3", R"(["A-x-a","","a","Ab a","0104"])"},
        TSetCase{"index format", "--set 15.indexFormat=0", R"(["A-x-a","","a","Ab a","12"])"},
        TSetCase{"index format length", "--set index:1.indexFormatLength=3",
                 R"(["A-x-a","","a","Ab a","001002"])"},
        TSetCase{"the later of two wins", "--set 1.value=first --set=1.value=b-a",
                 R"(["b-x","","a","Ab a","0102"])"},
        TSetCase{"a value holding = and .", "--set 1.value=a=b.a", R"(["x=b.a","","a","Ab a","0102"])"},
        TSetCase{"an empty value", "--set 1.value=", R"(["","","a","Ab a","0102"])"}),
    TNamedCase());

TEST(SetOption, FileAndLargeFileSettingsChooseWhatIsRead) {
    TTempFolder folder;
    folder.Write("in.txt", "stored\n");
    folder.Write("other.txt", "a;b");
    // A real file named "-". If the path were taken as standard input, "piped" would be printed
    // instead of "dash".
    folder.Write("-", "dash\n");
    const std::string cut = " --output 3=- " + Fixture("stream-cut.stw");
    // Each entry is printed in brackets, which makes the cuts visible. Read type 2 with ";" cuts
    // "a;b" after the separator and keeps it, giving [a;][b]. Read type 1 with 2 cuts blocks of
    // two bytes, which gives the same for this text, the last block being short.
    const std::pair<std::string, std::string> cases[] = {
        {"--set 1.path=other.txt", "[a;b]"},
        {"--set 1.path=other.txt --set 1.readtype=2 --set 1.readparam=';'", "[a;][b]"},
        {"--set 1.path=other.txt --set 1.readtype=1 --set 1.readparam=2", "[a;][b]"},
        // A path given by --set is a file's name, even "-".
        {"--set 1.path=-", "[dash\n]"},
    };
    for (const auto& [sets, entries] : cases) {
        SCOPED_TRACE(sets);
        TRunnerOutput run = RunRunnerInPipe("piped\n", sets + cut, folder.Path());
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, entries);
    }
    // The same path setting on another structure, here without any --output.
    TRunnerOutput whole = RunRunner("--set 1.path=other.txt " + Fixture("stream-file.stw"), folder.Path());
    EXPECT_EQ(whole.Out, "[a;b]");
}

// The values a file could hold but a run refuses are refused as the file's would be: a run that
// halts at its start.
TEST(SetOption, AValueTheRunRefusesHaltsItAsTheFilesWould) {
    TRunnerOutput run =
        RunRunner("--set 1.readtype=1 --set 1.readparam=0 --output 3=- " + Fixture("stream-cut.stw"));
    // A block length of 0 is a well-formed number, so the option itself is accepted and the run
    // halts with status 1. An option that is refused as such gives status 2, as the BadSetOption
    // cases show.
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_NE(run.Err.find("LargeFile initialization error: LargeFile: Block length must be 1 or more"),
              std::string::npos)
        << run.Err;
}

TEST(SetOption, SaveWritesTheStructureAsLoaded) {
    TTempFolder folder;
    // This save without --set is the reference. Comparing two saves, and not a save with the
    // fixture, keeps the test independent of how a save lays out the text.
    RunRunner("--no-run --save plain.stw " + Fixture("settings.stw"), folder.Path());
    TRunnerOutput run =
        RunRunner("--json --set 1.value=b-a --save set.stw " + Fixture("settings.stw"), folder.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Shows that the setting did reach the run, so the equal files below cannot come from a --set
    // that was ignored.
    EXPECT_EQ(Viewers(run), R"(["b-x","","a","Ab a","0102"])");
    // Rules out that the comparison below succeeds only because both files are empty.
    EXPECT_FALSE(ReadFileBytes(folder.File("plain.stw")).empty());
    EXPECT_EQ(ReadFileBytes(folder.File("set.stw")), ReadFileBytes(folder.File("plain.stw")));
}

// The --save is there to show the order. A bad --set has to be found before the structure is
// written, or saved.stw would exist.
TEST_P(BadSetOption, IsAUsageErrorNamingItBeforeAnythingRuns) {
    TTempFolder folder;
    TRunnerOutput run =
        RunRunner(GetParam().Sets + " --save saved.stw " + Fixture("settings.stw"), folder.Path());
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("strandwise-run: " + GetParam().Message), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find(" passes, "), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadFileBytes(folder.File("saved.stw")), "") << "nothing is saved either";
}

// The rows cover a malformed option, an item that does not exist, a setting the item does not
// offer and a value that does not fit. Settings that hold the layout or repeated children, such as
// left and translations, count as not offered. Item 18 is the first position past the 17 items.
// The indexFormat row gets the same kind of message as a bad attribute in a file.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadSetOption,
    ::testing::Values(
        TBadSetCase{"a box the kind hides", "--set 5.global=1",
                    "--set 5.global=1: item 5 (select) has no setting global"},
        TBadSetCase{"a repeated child", "--set 11.translationitem=c",
                    "--set 11.translationitem=c: item 11 (translate) has no setting translationitem"},
        TBadSetCase{"the place of an item", "--set 1.left=5",
                    "--set 1.left=5: item 1 (tinyconst) has no setting left"},
        TBadSetCase{"the rows of a translation table", "--set 11.translations=x",
                    "--set 11.translations=x: item 11 (translate) has no setting translations"},
        TBadSetCase{"a setting of another kind", "--set 3.value=x",
                    "--set 3.value=x: item 3 (viewer) has no setting value"},
        TBadSetCase{"a value that does not fit", "--set 15.indexFormat=zeroes",
                    "attribute indexFormat of item 15 (index): 'zeroes' is not a valid integer value"},
        TBadSetCase{"no such item", "--set 18.value=x",
                    "--set 18.value=x: there is no item 18: the structure has 17 items"},
        TBadSetCase{
            "no item at all", "--set 0.value=x",
            "--set 0.value=x: \"0\" names no item: give its position (1, 2, ...) or its kind and number "
            "(largefile:2)"},
        TBadSetCase{"no number after the kind", "--set select:.pattern=x",
                    "--set select:.pattern=x: \"select:\" needs a number from 1 after the colon"},
        TBadSetCase{
            "a box given another word", "--set 5.ignoreCase=maybe",
            "--set 5.ignoreCase=maybe: setting ignoreCase of item 5 (select) is a box: give 1, 0, true, "
            "false, yes, no, on or off, not \"maybe\""},
        TBadSetCase{"no setting", "--set 1=x", "--set needs ITEM.SETTING=VALUE, not \"1=x\""},
        TBadSetCase{"no value", "--set 1.value", "--set needs ITEM.SETTING=VALUE, not \"1.value\""}),
    TNamedCase());

// One line an item, with tabs between the position, the kind and each name=value. A line feed in a
// value is printed as \n and a backslash as two, so the pattern ^\w appears as ^\\w, which takes
// four backslashes in this C++ string.
TEST(ListOption, ListsEveryItemWithItsSettings) {
    TRunnerOutput run = RunRunner("--list " + Fixture("settings.stw"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "1\ttinyconst\tvalue=A-a-a\n"
                       "2\treplace\tpattern=a\tignoreCase=0\tmultiLine=0\tglobal=0\treplace=x\twrap=0\n"
                       "3\tviewer\twrap=0\n"
                       "4\ttinyconst\tvalue=Error\n"
                       "5\tselect\tpattern=error\tignoreCase=0\tmultiLine=0\n"
                       "6\tviewer\twrap=0\n"
                       "7\tconst\tvalue=ab\\ncd\twrap=0\n"
                       "8\tsplit\tpattern=^\\\\w\tignoreCase=0\tmultiLine=0\n"
                       "9\tviewer\twrap=0\n"
                       "10\ttinyconst\tvalue=Aa a\n"
                       "11\ttranslate\tignorecase=0\tglobal=0\n"
                       "12\tviewer\twrap=0\n"
                       "13\ttinyconst\tvalue=ab\n"
                       "14\tsplit\tpattern=\\\\w\tignoreCase=0\tmultiLine=0\n"
                       "15\tindex\tindexStart=1\tindexStep=1\tindexFormat=1\tindexFormatLength=2\n"
                       "16\tviewer\twrap=0\n"
                       "17\tcomment\tcomment=a note\tlocked=0\tbold=0\titalic=0\tunderline=0\n");
    // Four chains have two links each and the Index chain has three, which makes 11. The Comment
    // adds none. The whole text is compared, so no closing line of a run may follow.
    EXPECT_EQ(run.Err, "17 items loaded, 11 links\n") << "nothing runs";
}

TEST(ListOption, ShowsTheSettingsARunWouldUseEscaped) {
    // The value holds a real tab, CR, LF and backslash. Printed raw they would break the listing,
    // where tabs separate fields and line feeds separate items, so each must come out as an
    // escape. ShellQuote brings them through the shell unchanged.
    TRunnerOutput run = RunRunner("--list --set " + ShellQuote("17.comment=tab\there\r\nback\\slash") +
                                  " --set 3.wrap=1 " + Fixture("settings.stw"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The leading "\n" ties the match to the start of a line, so that the line of item 13 cannot
    // match.
    EXPECT_NE(run.Out.find("\n3\tviewer\twrap=1\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\n17\tcomment\tcomment=tab\\there\\r\\nback\\\\slash\tlocked=0"),
              std::string::npos)
        << run.Out;
}

TEST(ListOption, AsJson) {
    TRunnerOutput run = RunRunner("--list --json " + Fixture("stream-copy.stw"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The position is a number but the settings are strings, "0" and not 0. An item without
    // settings, like the multiply, has only its position and kind. The final "\n" is an ordinary
    // literal, since a raw string would keep the backslash.
    EXPECT_EQ(
        run.Out,
        R"({"items":[{"position":1,"kind":"largefile","readtype":"0","readparam":"","path":"in.txt","lineEnds":"keep"},)"
        R"({"position":2,"kind":"multiply"},)"
        R"({"position":3,"kind":"largefile","readtype":"0","readparam":"","path":"copy.txt","lineEnds":"keep"},)"
        R"({"position":4,"kind":"largefile","readtype":"0","readparam":"","path":"out.txt","lineEnds":"keep"}]})"
        "\n");
}
