// The runner's progress line: on a terminal, once a run has lasted a second, one line tells how
// far the reading items have got, rewritten in place and erased before the closing line; never in
// a pipe, a file or the JSON. A build of the runner whose clock moves ten milliseconds at every
// reading shows what a long run shows without a test waiting for one.
#include "RunnerProcess.h"
#include "TempFolder.h"
#include "TestNames.h"
#include "framework/ReadProgress.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// A Large file item reading in.txt, line by line, into a Count item: a pass per line.
const char Counting[] = "<swData version=\"1.0\">"
                        "<item class=\"largefile\" left=\"16\" top=\"16\" width=\"249\" height=\"113\" "
                        "readtype=\"0\" readparam=\"\">"
                        "<link name=\"read\" ref=\"lp1\" color=\"$0000FF\"/><path>in.txt</path></item>"
                        "<item class=\"count\" left=\"300\" top=\"16\" width=\"137\" height=\"85\">"
                        "<link name=\"input\" ref=\"lp1\" color=\"$0000FF\"/></item></swData>";

// Lines of ten bytes each.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(10000 + i).substr(1) + "\n";
    return text;
}

// What a terminal shows at the end: every carriage return starts its line again, and what is
// written after it covers what was there. The notes a sanitizer adds ("==1234==WARNING: ...")
// are left out.
std::string Settled(const std::string& shown) {
    std::string screen, line;
    size_t column = 0;
    auto endLine = [&] {
        line.erase(line.find_last_not_of(' ') + 1);
        if (line.compare(0, 2, "==") != 0) screen += line + "\n";
        line.clear();
        column = 0;
    };
    for (char c : shown) {
        if (c == '\n') {
            endLine();
        } else if (c == '\r') {
            column = 0;
        } else {
            if (column < line.size())
                line[column] = c;
            else
                line += c;
            ++column;
        }
    }
    if (!line.empty()) endLine();
    return screen;
}

// Whether the settled screen is the head, a number of seconds and ", Done".
bool IsClosing(const std::string& screen, const std::string& head) {
    const std::string tail = " seconds, Done\n";
    if (screen.size() < head.size() + tail.size() + 1 || screen.compare(0, head.size(), head) != 0 ||
        screen.compare(screen.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string seconds = screen.substr(head.size(), screen.size() - head.size() - tail.size());
    return seconds.find_first_not_of("0123456789.") == std::string::npos;
}

// The progress lines written, each begun by a carriage return: the reading item, how far of the
// size it has read, the rate and the time left.
int ProgressLines(const std::string& shown, const std::string& ofSize) {
    const std::string start = "\ritem 1 (largefile): ";
    int count = 0;
    for (size_t at = shown.find(start); at != std::string::npos; at = shown.find(start, at + 1)) {
        const size_t end = shown.find_first_of("\r\n", at + 1);
        const std::string line = shown.substr(at + start.size(), end - at - start.size());
        if (line.find(ofSize) != std::string::npos && line.find("/s, ") != std::string::npos &&
            line.find(" s left") != std::string::npos && std::isdigit(static_cast<unsigned char>(line[0])))
            ++count;
    }
    return count;
}

enum class TWhere { Terminal, Pipe };

struct TProgressCase {
    std::string Name;
    bool SteppedClock;
    TWhere Where;
    std::string Options;
    int Lines;
    bool ShowsProgress;
};

class RunnerProgress : public ::testing::TestWithParam<TProgressCase> {};

TEST_P(RunnerProgress, ShowsALineOnlyOnATerminalAndOnlyInALongRun) {
    const TProgressCase& c = GetParam();
    TTempFolder folder;
    folder.Write("count.stw", Counting);
    folder.Write("in.txt", Lines(c.Lines));
    const std::string runner = c.SteppedClock ? STEPPED_CLOCK_RUNNER_PATH : RUNNER_PATH;
    const std::string args = c.Options + " count.stw";
    const TRunnerOutput output = c.Where == TWhere::Terminal
                                     ? RunRunnerOnTerminal(args, folder.Path(), runner)
                                     : RunRunner(args, folder.Path(), runner);
    EXPECT_EQ(output.Status, 0) << output.Err;
    // Whatever went on meanwhile, the load summary stays first and the closing line last.
    const std::string settled = Settled(output.Err);
    EXPECT_TRUE(IsClosing(settled, "2 items loaded, 1 link\n" + std::to_string(c.Lines) + " passes, "))
        << settled;
    const int lines = ProgressLines(output.Err, " of " + ByteCountText(c.Lines * 10.0) + " (");
    if (c.ShowsProgress) {
        // Rewritten a few times a second: the first after a second, the others every 0.25 s.
        EXPECT_GE(lines, 5) << output.Err;
    } else {
        EXPECT_EQ(output.Err.find('\r'), std::string::npos) << output.Err;
    }
    if (c.Options == "--json") {
        EXPECT_EQ(output.Out.find('\r'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerProgress,
    ::testing::Values(
        TProgressCase{"a long run on a terminal", true, TWhere::Terminal, "", 600, true},
        TProgressCase{"a long run into a pipe", true, TWhere::Pipe, "", 600, false},
        TProgressCase{"a long run with json on a terminal", true, TWhere::Terminal, "--json", 600, false},
        // Forty passes on the stepped clock are under a second.
        TProgressCase{"a short run on a terminal", true, TWhere::Terminal, "", 40, false},
        TProgressCase{"the runner itself on a terminal", false, TWhere::Terminal, "", 40, false}),
    TNamedCase());

} // namespace
