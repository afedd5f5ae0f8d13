#pragma once

#include "MessagePacer.h"
#include "framework/Services.h"

#include <functional>
#include <string>

class TAsker;
class TWorkspace;

// The window's side of a run: the three status panels, message processing about every 10 ms
// (after every item while "Sleep 100" is on), the error and warning boxes, and the Run command's
// caption. Status texts set during a run reach the panels when messages are processed, so a
// million passes do not mean a million label updates.
class TWindowHost : public TRunHost {
public:
    TWindowHost(TAsker& asker, TWorkspace& workspace) : FAsker(asker), FWorkspace(workspace) {}

    void SetStatusText(int panel, const std::string& text) override;
    void ProcessMessages() override;
    void ShowError(const std::string& message) override;
    void ShowWarning(const std::string& message) override;
    void ShowInformation(const std::string& message) override;
    void RunningChanged(bool running) override;
    // Whether the engine is to show the pass counter, clock and captions before the coming pass:
    // once after every round of message processing, which is when they reach the screen.
    bool ProgressDue() override;

    // Shows a status text in its panel.
    std::function<void(int panel, const std::string& text)> OnStatusText;
    // The run started (true) or ended (false).
    std::function<void(bool running)> OnRunningChanged;
    bool Sleep100 = false;

private:
    void ShowPendingStatus();

    TAsker& FAsker;
    TWorkspace& FWorkspace;
    bool FRunning = false;
    TMessagePacer FPacer;
    bool FProgressDue = true;
    std::string FPending[3];
    bool FPendingSet[3] = {false, false, false};
};
