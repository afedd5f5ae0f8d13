/*
 * Runs the command-line runner on structure files and checks the exit status, standard output and
 * standard error it leaves. A run that works gives status 0, with viewer text or a JSON report in
 * Out and the load line and pass summary in Err. A command line or structure that is refused gives
 * status 2 and a message in Err. Tests hand over their arguments as shell text, so paths built
 * here go through ShellQuote. The tests share no state and can run in any order.
 */
#include "RunnerProcess.h"

#include <gtest/gtest.h>

TEST(Runner, ConstantToViewerPrintsTheTextInOnePass) {
    TRunnerOutput run = RunRunner(Fixture("constant-viewer.stw"));
    EXPECT_EQ(run.Status, 0);
    // The text ends in a space with no line end after it: the runner must add nothing of its own
    // to what the viewer shows.
    EXPECT_EQ(run.Out, "first line\n second\tline ");
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "2 items loaded, 1 link");
    EXPECT_NE(run.Err.find("\n1 pass, "), std::string::npos) << run.Err;
    // The time before it varies, so just the tail is compared: ", Done" and the line end make 7
    // characters.
    EXPECT_EQ(run.Err.substr(run.Err.size() - 7), ", Done\n") << run.Err;
}

TEST(Runner, SaveWritesTheSameDocument) {
    std::string out = ::testing::TempDir() + "/runner-save.stw";
    TRunnerOutput run =
        RunRunner("--no-run --save " + ShellQuote(out) + " " + Fixture("constant-viewer.stw"));
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    std::string original = ReadWhole(std::string(FIXTURES_DIR) + "/constant-viewer.stw");
    // Each round of the loop below takes one space out and searches again from the start, so it
    // ends once no " />" is left.
    std::string saved = ReadWhole(out);
    // Only the empty link elements are written differently ("/>" against " />").
    for (size_t at; (at = saved.find(" />")) != std::string::npos;)
        saved.replace(at, 3, "/>");
    EXPECT_EQ(saved, original);
}

TEST(Runner, JsonReport) {
    TRunnerOutput run = RunRunner("--json --clipboard 'clip é' " + Fixture("constant-viewer.stw"));
    EXPECT_EQ(run.Status, 0);
    // The time differs from run to run, so its digits are copied from the output itself:
    // "seconds": with its quotes and colon is 10 characters, and the 5 after it are taken. The
    // comparison thus still requires a number exactly 5 characters wide, such as 0.012.
    EXPECT_EQ(run.Out, "{\"load\":\"2 items loaded, 1 link\",\"passes\":1,\"seconds\":" +
                           run.Out.substr(run.Out.find("\"seconds\":") + 10, 5) +
                           ",\"message\":\"Done\",\"halted\":false,\"errors\":[],"
                           "\"viewers\":[\"first line\\n second\\tline \"],\"counts\":[],"
                           "\"clipboard\":\"clip é\"}\n");
}

// A structure that cannot be loaded is one line naming the program, the file and the cause; with
// --json, standard output still carries one object that says so.
TEST(Runner, AFailedLoadIsOneLineNamingTheCause) {
    struct TCase {
        std::string File;
        std::string Cause;
    };
    const TCase cases[] = {
        {std::string(FIXTURES_DIR) + "/no-such-file.stw", "No such file or directory"},
        {FIXTURES_DIR, "is a folder, not a file"},
        {std::string(FIXTURES_DIR) + "/truncated.stw", "at line 1, column"},
        {std::string(FIXTURES_DIR) + "/bad-color.stw", "attribute color of link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const std::string start = "strandwise-run: " + c.File + ": ";
        TRunnerOutput run = RunRunner(ShellQuote(c.File));
        EXPECT_EQ(run.Status, 2);
        // A backward search from position 0 can match nowhere but at the very start, so this is a
        // prefix test.
        EXPECT_EQ(run.Err.rfind(start, 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(c.Cause), std::string::npos) << run.Err;
        // The first line end is also the last character, which proves that the message is a single
        // line.
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
        EXPECT_EQ(run.Out, "");

        TRunnerOutput json = RunRunner("--json " + ShellQuote(c.File));
        EXPECT_EQ(json.Status, 2);
        // No cause here holds a character JSON escapes.
        const std::string cause = "\"" + run.Err.substr(16, run.Err.size() - 17) + "\"";
        // The cause is the plain run's message without "strandwise-run: " (16 characters) and its
        // line end, hence the length less 17. It still begins with the file's path, and load and
        // message both carry it.
        EXPECT_EQ(json.Out, "{\"load\":" + cause + ",\"halted\":true,\"message\":" + cause + "}\n");
    }
}

TEST(Runner, BadInputGivesStatusTwoAndAMessage) {
    struct TCase {
        std::string Args;
        std::string Message;
    };
    // Some cases depend on word order: --max-passes stands after the file so that no word is left
    // to be its value, and after -- the word --json counts as a second file. --jso shows that a
    // shortened option name is not completed.
    const TCase cases[] = {
        {Fixture("bad-color.stw"), "'red' is not a valid integer value"},
        {Fixture("truncated.stw"), " at line "},
        {Fixture("no-such-file.stw"), "No such file or directory"},
        {ShellQuote(FIXTURES_DIR), "is a folder"},
        {"", "no structure file given"},
        {"--frobnicate " + Fixture("constant-viewer.stw"), "unknown option --frobnicate"},
        {"--max-passes x " + Fixture("constant-viewer.stw"), "--max-passes needs a whole number"},
        {"--json=yes " + Fixture("constant-viewer.stw"), "--json takes no value"},
        {"--jso " + Fixture("constant-viewer.stw"), "unknown option --jso"},
        {"-x " + Fixture("constant-viewer.stw"), "unknown option -x"},
        {Fixture("constant-viewer.stw") + " --max-passes", "--max-passes needs a value"},
        {"-- --json " + Fixture("constant-viewer.stw"), "only one structure file can be run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args);
        TRunnerOutput run = RunRunner(c.Args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        // Even --json=yes leaves standard output empty: a refused option does not switch the JSON
        // report on.
        EXPECT_EQ(run.Out, "");
    }
}

// As GNU programs take them: a value after = or as the next word, options after the file, and --
// ending the options.
TEST(Runner, OptionsAreTakenAsGnuProgramsTakeThem) {
    const std::string file = Fixture("constant-viewer.stw");
    // The limit of 5 is above the single pass this structure needs, so the text comes out whole
    // whichever form is used.
    for (const std::string& args :
         {"--max-passes=5 " + file, "--max-passes 5 " + file, file + " --max-passes 5", "-q -- " + file}) {
        SCOPED_TRACE(args);
        TRunnerOutput run = RunRunner(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, "first line\n second\tline ");
    }
}

TEST(Runner, HelpAndVersion) {
    EXPECT_EQ(RunRunner("--help").Out.rfind("Usage: strandwise-run", 0), 0u);
    EXPECT_EQ(RunRunner("--version").Out.rfind("strandwise-run ", 0), 0u);
}

TEST(Runner, TheExampleRuns) {
    TRunnerOutput run = RunRunner(ShellQuote(std::string(EXAMPLES_DIR) + "/hello/hello.stw"));
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.rfind("Hello from Strandwise!", 0), 0u);
    // What is typed into a memo ends its lines with LF, and so does what the example writes.
    EXPECT_NE(run.Out.find('\n'), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find('\r'), std::string::npos) << run.Out;
}

TEST(Runner, AnUnknownOptionIsOneLineNamingIt) {
    TRunnerOutput run = RunRunner("--frobnicate " + Fixture("constant-viewer.stw"));
    EXPECT_EQ(run.Status, 2);
    // The whole of standard error is compared here, so a second line or a changed hint would fail,
    // which the table of bad input would let through.
    EXPECT_EQ(run.Err, "strandwise-run: unknown option --frobnicate (see strandwise-run --help)\n");
    EXPECT_EQ(run.Out, "");
}

TEST(Runner, HelpSaysWhatTheFileMustBe) {
    // The line ends on both sides require the sentence to stand on a line of its own.
    EXPECT_NE(RunRunner("--help").Out.find("\nFILE must be a regular file (not - or a device).\n"),
              std::string::npos);
}

TEST(Runner, HelpNamesEveryOption) {
    const std::string help = RunRunner("--help").Out;
    for (const char* option : {"--json", "--clipboard TEXT", "--max-passes N", "--timeout SECONDS",
                               "--input ITEM=PATH", "--output ITEM=PATH", "--set ITEM.SETTING=VALUE",
                               "--list", "--save OUT", "--no-run", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}
