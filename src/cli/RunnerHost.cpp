#include "cli/RunnerHost.h"

#include "framework/ReadProgress.h"
#include "framework/Structure.h"

#include <csignal>
#include <iostream>
#include <sys/time.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t Interrupted = 0;
volatile std::sig_atomic_t TimedOut = 0;

extern "C" void OnInterrupt(int) {
    Interrupted = 1;
}

extern "C" void OnAlarm(int) {
    TimedOut = 1;
}

// Without SA_RESTART, so that a system call waiting for data returns and the stop is seen.
void Catch(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}

void SetAlarm(double seconds) {
    struct itimerval timer {};
    // A timer of zero would be no timer; the limit is looked at after every pass anyway.
    const double capped = seconds > 1e8 ? 1e8 : seconds < 1e-3 ? 1e-3 : seconds;
    timer.it_value.tv_sec = static_cast<time_t>(capped);
    timer.it_value.tv_usec =
        static_cast<suseconds_t>((capped - static_cast<double>(timer.it_value.tv_sec)) * 1e6);
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void ClearAlarm() {
    struct itimerval timer {};
    setitimer(ITIMER_REAL, &timer, nullptr);
}

} // namespace

void TRunnerHost::CatchSignals() {
    Interrupted = 0;
    TimedOut = 0;
    Catch(SIGINT, OnInterrupt);
    if (Timeout >= 0) {
        Catch(SIGALRM, OnAlarm);
        SetAlarm(Timeout);
    }
}

void TRunnerHost::ReleaseSignals() {
    if (Timeout >= 0) ClearAlarm();
    // After the run an interrupt ends the program as usual; the output written so far stays.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGALRM, SIG_DFL);
}

void TRunnerHost::SetStatusText(int panel, const std::string& text) {
    Status[panel] = text;
}

void TRunnerHost::ShowProgressLine() {
    FProgressLine.emplace(std::cerr, STDERR_FILENO);
}

bool TRunnerHost::ProgressDue() {
    if (!FProgressLine || !FProgressPacer.Tick()) return false;
    const double now = Now();
    return FProgressPacer.Check(now) && now - FStart >= ProgressDelay;
}

void TRunnerHost::ShowReadProgress(const TBaseItem& item, const TReadFigure& figure) {
    if (FProgressLine) FProgressLine->Show(FStructure.ItemLabel(item) + ": " + ReadFigureText(figure));
}

void TRunnerHost::PassCompleted(int64_t passes) {
    CheckLimits(passes);
}

void TRunnerHost::PollStop() {
    CheckLimits(-1);
}

void TRunnerHost::CheckLimits(int64_t passes) {
    // Without limits, only an interrupt can stop the run: one test per pass.
    if (!Interrupted && MaxPasses < 0 && Timeout < 0) return;
    if (!FRunning || FStructure.StopRequested) return;
    bool stop = Interrupted != 0 || TimedOut != 0;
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
    if (FProgressLine) FProgressLine->Erase();
    std::cerr << message << '\n';
}

void TRunnerHost::ShowInformation(const std::string& message) {
    if (FProgressLine) FProgressLine->Erase();
    std::cerr << message << '\n';
}

void TRunnerHost::RunningChanged(bool running) {
    if (running) {
        FStart = Now();
        FProgressPacer.Start(FStart);
        StoppedByLimit = false;
        CatchSignals();
        // A limit of no passes stops before the first one.
        if (MaxPasses == 0) {
            StoppedByLimit = true;
            FStructure.StopRequested = true;
        }
    } else {
        ReleaseSignals();
        // The closing line comes next, in the progress line's place.
        if (FProgressLine) FProgressLine->Erase();
    }
    FRunning = running;
}
