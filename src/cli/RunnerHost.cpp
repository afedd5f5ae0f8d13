#include "cli/RunnerHost.h"

#include "framework/ReadProgress.h"
#include "framework/Structure.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <sys/time.h>
#include <unistd.h>

namespace {

// The signal that asked for the stop; 0 while none did.
volatile std::sig_atomic_t Interrupted = 0;
volatile std::sig_atomic_t TimedOut = 0;

// SIGTERM and SIGHUP (timeout, GNU parallel, systemd, a closed terminal) stop the run as Ctrl+C
// does. A second one of the same kind means the sender will not wait for the tidy end: the
// process ends as it would have without the handler. A second SIGINT stops as the first, as it
// always has.
extern "C" void OnInterrupt(int signal) {
    if (signal != SIGINT && Interrupted == signal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    Interrupted = signal;
}

extern "C" void OnAlarm(int) {
    TimedOut = 1;
}

// The signals that stop a run, and what they did before it.
struct TStopSignal {
    int Signal;
    struct sigaction Before;
};
TStopSignal StopSignals[] = {{SIGINT, {}}, {SIGTERM, {}}, {SIGHUP, {}}};

// Without SA_RESTART, so that a system call waiting for data returns and the stop is seen.
void Catch(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}

// A signal the runner was started with ignored stays ignored (nohup); SIGINT is the exception, as
// it always has been: a shell without job control starts background commands with it ignored.
void CatchStopSignals() {
    for (TStopSignal& stop : StopSignals) {
        sigaction(stop.Signal, nullptr, &stop.Before);
        if (stop.Signal == SIGINT || stop.Before.sa_handler != SIG_IGN) Catch(stop.Signal, OnInterrupt);
    }
}

void ReleaseStopSignals() {
    for (const TStopSignal& stop : StopSignals)
        sigaction(stop.Signal, &stop.Before, nullptr);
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
    CatchStopSignals();
    if (Timeout >= 0) {
        Catch(SIGALRM, OnAlarm);
        SetAlarm(Timeout);
    }
}

void TRunnerHost::ReleaseSignals() {
    if (Timeout >= 0) ClearAlarm();
    // After the run an interrupt does what it did before; the output written so far stays.
    ReleaseStopSignals();
    std::signal(SIGALRM, SIG_DFL);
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
    CheckPassesAfter(PassesToNextCheck(passes));
}

// The pass limit is met exactly; an interrupt or a timeout, which only set a flag, is seen within
// a few passes, which take microseconds (a long pass polls through PollStop).
int64_t TRunnerHost::PassesToNextCheck(int64_t passes) const {
    constexpr int64_t FlagCheckPasses = 64;
    return MaxPasses > passes ? std::min(MaxPasses - passes, FlagCheckPasses) : FlagCheckPasses;
}

void TRunnerHost::PollStop() {
    CheckLimits(-1);
}

void TRunnerHost::CheckLimits(int64_t passes) {
    // Without limits, only an interrupt can stop the run: one test per pass.
    if (!Interrupted && MaxPasses < 0 && Timeout < 0) return;
    if (!FRunning || FStructure.Engine().StopRequested) return;
    bool stop = Interrupted != 0 || TimedOut != 0;
    if (passes >= 0 && MaxPasses >= 0 && passes >= MaxPasses) stop = true;
    if (Timeout >= 0 && Now() - FStart >= Timeout) stop = true;
    if (!stop) return;
    StoppedByLimit = true;
    FStructure.Engine().StopRequested = true;
}

void TRunnerHost::RunningChanged(bool running) {
    if (running) {
        FStart = Now();
        FProgressPacer.Start(FStart);
        StoppedByLimit = false;
        CheckPassesAfter(PassesToNextCheck(0));
        CatchSignals();
        // A limit of no passes stops before the first one.
        if (MaxPasses == 0) {
            StoppedByLimit = true;
            FStructure.Engine().StopRequested = true;
        }
    } else {
        ReleaseSignals();
        // The closing line comes next, in the progress line's place.
        if (FProgressLine) FProgressLine->Erase();
    }
    FRunning = running;
}
