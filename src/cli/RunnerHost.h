#pragma once

#include "framework/Services.h"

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
    // are looked at after every pass, where a stop takes effect anyway.
    bool ProgressDue() override { return false; }
    void PassCompleted(int passes) override;
    void ShowError(const std::string& message) override;
    void ShowWarning(const std::string& message) override;
    void ShowInformation(const std::string& message) override;
    void RunningChanged(bool running) override;

    // Turns SIGINT into a stop request for the run in progress.
    static void CatchInterrupt();

    long MaxPasses = -1; // stop after this many passes; -1: no limit
    double Timeout = -1; // stop after this many seconds; -1: no limit
    bool StoppedByLimit = false;
    std::vector<std::string> Errors; // error boxes shown outside a run
    std::string Status[3];

private:
    void CheckLimits(int passes);

    TStructure& FStructure;
    bool FRunning = false;
    double FStart = 0;
};
