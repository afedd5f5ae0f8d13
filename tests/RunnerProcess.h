#pragma once

// Runs strandwise-run as a user would and captures what it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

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

// args are passed to the runner as they stand (quote them with ShellQuote); the command runs in
// folder when one is given.
inline TRunnerOutput RunRunner(const std::string& args, const std::string& folder = "") {
    std::string base = ::testing::TempDir() + "/runner-" + std::to_string(::getpid());
    std::string command = (folder.empty() ? "" : "cd " + ShellQuote(folder) + " && ") +
                          ShellQuote(RUNNER_PATH) + " " + args + " >" + ShellQuote(base + ".out") + " 2>" +
                          ShellQuote(base + ".err") + " </dev/null";
    int raw = std::system(command.c_str());
    TRunnerOutput output;
    output.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    output.Out = ReadWhole(base + ".out");
    output.Err = ReadWhole(base + ".err");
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
    std::system(command.c_str());
    TRunnerOutput output;
    const std::string status = ReadWhole(base + ".status");
    output.Status = status.empty() ? -1 : std::stoi(status);
    output.Out = ReadWhole(base + ".out");
    output.Err = ReadWhole(base + ".err");
    return output;
}

inline std::string Fixture(const std::string& name) {
    return ShellQuote(std::string(FIXTURES_DIR) + "/" + name);
}
