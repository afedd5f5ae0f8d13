#pragma once

#include "cli/ProgressLine.h"
#include "framework/MessagePacer.h"
#include "framework/Services.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TStructure;

// The runner's clock: seconds on a clock that only moves forward. A unit of its own, so that the
// tests can build a runner whose clock they step.
double RunnerClock();

// The runner's side of a run: no status panels, messages kept for standard error, a stop
// requested by SIGINT, SIGTERM or SIGHUP, by a number of passes or by a time limit, and on a terminal a line
// that tells how far the reading items have got.
class TRunnerHost : public TRunHost {
public:
    // The progress line shows once a run has lasted this long, and is rewritten this often.
    static constexpr double ProgressDelay = 1.0;
    static constexpr double ProgressInterval = 0.25;

    explicit TRunnerHost(TStructure& structure) : FStructure(structure) {}

    // The panels nobody sees; the closing line reports the end. Without a progress line, nothing
    // is shown during a run and this is one test per pass.
    bool ProgressDue() override;
    void ShowReadProgress(const TBaseItem& item, const TReadFigure& figure) override;
    // Limits and signals are looked at after every pass, where a stop takes effect anyway, and by
    // long reads.
    void PassCompleted(int64_t passes) override;
    int64_t PassesToNextCheck(int64_t passes) const;
    void PollStop() override;
    void RunningChanged(bool running) override;
    double Now() override { return RunnerClock(); }
    // Shows the progress of the reading items on the terminal of standard error.
    void ShowProgressLine();

    int64_t MaxPasses = -1; // stop after this many passes; -1: no limit
    double Timeout = -1;    // stop after this many seconds; -1: no limit
    bool StoppedByLimit = false;

private:
    void CheckLimits(int64_t passes);
    // While the run lasts, the stopping signals and the end of the time limit interrupt a read that waits (a
    // pipe, a terminal) instead of letting it go on waiting.
    void CatchSignals();
    void ReleaseSignals();

    TStructure& FStructure;
    bool FRunning = false;
    double FStart = 0;
    std::optional<TProgressLine> FProgressLine;
    TMessagePacer FProgressPacer{ProgressInterval};
};
