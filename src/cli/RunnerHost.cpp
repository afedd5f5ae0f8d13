#include "cli/RunnerHost.h"

#include "framework/Structure.h"

#include <csignal>
#include <iostream>

namespace {

volatile std::sig_atomic_t Interrupted = 0;

extern "C" void OnInterrupt(int) {
    Interrupted = 1;
}

} // namespace

void TRunnerHost::CatchInterrupt() {
    std::signal(SIGINT, OnInterrupt);
}

void TRunnerHost::SetStatusText(int panel, const std::string& text) {
    Status[panel] = text;
}

void TRunnerHost::PassCompleted(int passes) {
    CheckLimits(passes);
}

void TRunnerHost::CheckLimits(int passes) {
    // Without limits, only an interrupt can stop the run: one test per pass.
    if (!Interrupted && MaxPasses < 0 && Timeout < 0) return;
    if (!FRunning || FStructure.StopRequested) return;
    bool stop = Interrupted != 0;
    if (passes >= 0 && MaxPasses >= 0 && passes >= MaxPasses) stop = true;
    if (Timeout >= 0 && Now() - FStart >= Timeout) stop = true;
    if (!stop) return;
    StoppedByLimit = true;
    FStructure.StopRequested = true;
}

void TRunnerHost::ShowError(const std::string& message) {
    // A halted run is reported by the closing line; everything else is kept for standard error.
    if (!FRunning) Errors.push_back(message);
}

void TRunnerHost::ShowWarning(const std::string& message) {
    std::cerr << message << '\n';
}

void TRunnerHost::ShowInformation(const std::string& message) {
    std::cerr << message << '\n';
}

void TRunnerHost::RunningChanged(bool running) {
    if (running) {
        FStart = Now();
        StoppedByLimit = false;
        // A limit of no passes stops before the first one.
        if (MaxPasses == 0) {
            StoppedByLimit = true;
            FStructure.StopRequested = true;
        }
    }
    FRunning = running;
}
