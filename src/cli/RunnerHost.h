#pragma once

#include "framework/Services.h"

#include <cstdint>
#include <string>
#include <vector>

class TStructure;

// The runner's side of a run: no status panels, messages kept for standard error, and a stop
// requested by SIGINT, by a number of passes or by a time limit.
class TRunnerHost : public TRunHost {
public:
    explicit TRunnerHost(TStructure& structure) : FStructure(structure) {}

    void SetStatusText(int panel, const std::string& text) override;
    // Nobody sees the panels during a run; the closing line reports the end. Limits and SIGINT
    // are looked at after every pass, where a stop takes effect anyway, and by long reads.
    bool ProgressDue() override { return false; }
    void PassCompleted(int64_t passes) override;
    void PollStop() override;
    void ShowError(const std::string& message) override;
    void ShowWarning(const std::string& message) override;
    void ShowInformation(const std::string& message) override;
    void RunningChanged(bool running) override;

    int64_t MaxPasses = -1; // stop after this many passes; -1: no limit
    double Timeout = -1;    // stop after this many seconds; -1: no limit
    bool StoppedByLimit = false;
    std::vector<std::string> Errors; // error boxes shown outside a run
    std::string Status[3];

private:
    void CheckLimits(int64_t passes);
    // While the run lasts, SIGINT and the end of the time limit interrupt a read that waits (a
    // pipe, a terminal) instead of letting it go on waiting.
    void CatchSignals();
    void ReleaseSignals();

    TStructure& FStructure;
    bool FRunning = false;
    double FStart = 0;
};
