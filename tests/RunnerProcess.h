#pragma once

// Runs strandwise-run as a user would and captures what it writes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

struct TRunnerOutput {
    int Status = -1;
    std::string Out;
    std::string Err;
};

inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Standard error as the program wrote it: without the line AddressSanitizer adds when a run
// switches to a stack of its own, which a build without the sanitizers never writes.
inline std::string WithoutSanitizerNotes(std::string err) {
    const std::string note = "WARNING: ASan doesn't fully support makecontext/swapcontext";
    const size_t at = err.find(note);
    if (at == std::string::npos) return err;
    const size_t start = err.rfind('\n', at);
    const size_t begin = start == std::string::npos ? 0 : start + 1;
    const size_t end = err.find('\n', at);
    err.erase(begin, end == std::string::npos ? std::string::npos : end + 1 - begin);
    return err;
}

// args are passed to the runner as they stand (quote them with ShellQuote); the command runs in
// folder when one is given. runner: the program, when it is another build of the runner.
inline TRunnerOutput RunRunner(const std::string& args, const std::string& folder = "",
                               const std::string& runner = RUNNER_PATH) {
    std::string base = ::testing::TempDir() + "/runner-" + std::to_string(::getpid());
    std::string command = (folder.empty() ? "" : "cd " + ShellQuote(folder) + " && ") + ShellQuote(runner) +
                          " " + args + " >" + ShellQuote(base + ".out") + " 2>" + ShellQuote(base + ".err") +
                          " </dev/null";
    int raw = std::system(command.c_str());
    TRunnerOutput output;
    output.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    output.Out = ReadWhole(base + ".out");
    output.Err = WithoutSanitizerNotes(ReadWhole(base + ".err"));
    return output;
}

// Runs "cat INPUT | strandwise-run ARGS | TAIL" in folder, as in a shell pipeline: the runner
// reads the bytes of input through a pipe. Status and Err are the runner's, Out what the tail
// wrote.
inline TRunnerOutput RunRunnerInPipe(const std::string& input, const std::string& args,
                                     const std::string& folder, const std::string& tail = "cat") {
    std::string base = ::testing::TempDir() + "/runner-pipe-" + std::to_string(::getpid());
    {
        std::ofstream in(base + ".in", std::ios::binary | std::ios::trunc);
        in.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    std::string command = "cd " + ShellQuote(folder) + " && cat " + ShellQuote(base + ".in") + " | { " +
                          ShellQuote(RUNNER_PATH) + " " + args + " 2>" + ShellQuote(base + ".err") +
                          "; echo $? >" + ShellQuote(base + ".status") + "; } | " + tail + " >" +
                          ShellQuote(base + ".out");
    // The runner's own status is in the status file; the shell's is that of the tail.
    [[maybe_unused]] const int shell = std::system(command.c_str());
    TRunnerOutput output;
    const std::string status = ReadWhole(base + ".status");
    output.Status = status.empty() ? -1 : std::stoi(status);
    output.Out = ReadWhole(base + ".out");
    output.Err = WithoutSanitizerNotes(ReadWhole(base + ".err"));
    return output;
}

// As RunRunner, but with standard error on a terminal of its own (a pseudo-terminal of 100
// columns), as in an interactive shell. Err is every byte the terminal was given: its output is
// not translated, so a line feed stays a line feed.
inline TRunnerOutput RunRunnerOnTerminal(const std::string& args, const std::string& folder = "",
                                         const std::string& runner = RUNNER_PATH) {
    std::string base = ::testing::TempDir() + "/runner-terminal-" + std::to_string(::getpid());
    std::string command = (folder.empty() ? "" : "cd " + ShellQuote(folder) + " && ") + "exec " +
                          ShellQuote(runner) + " " + args + " >" + ShellQuote(base + ".out") + " </dev/null";
    struct termios modes {};
    ::cfmakeraw(&modes);
    struct winsize size {};
    size.ws_row = 24;
    size.ws_col = 100;
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, &modes, &size);
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    TRunnerOutput output;
    if (child < 0) return output;
    char buffer[4096];
    for (;;) {
        // The terminal's reading end fails (EIO) once the program has closed its end.
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got > 0)
            output.Err.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    int raw = 0;
    ::waitpid(child, &raw, 0);
    ::close(terminal);
    output.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    output.Out = ReadWhole(base + ".out");
    return output;
}

// The "viewers" array of the runner's JSON report, as written.
inline std::string Viewers(const TRunnerOutput& run) {
    size_t start = run.Out.find("\"viewers\":");
    size_t end = run.Out.find(",\"counts\":");
    if (start == std::string::npos || end == std::string::npos) return run.Out;
    return run.Out.substr(start + 10, end - start - 10);
}

inline std::string Fixture(const std::string& name) {
    return ShellQuote(std::string(FIXTURES_DIR) + "/" + name);
}
