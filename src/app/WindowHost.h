#pragma once

#include "framework/MessagePacer.h"
#include "framework/ReadProgress.h"
#include "framework/Services.h"

#include <functional>
#include <string>

class QEventLoop;

// The panels of the main window's status bar.
enum class TStatusPanel { Passes, Seconds, Message };
constexpr int StatusPanelCount = 3;
class TAsker;
class TWorkspace;

// The window's side of a run: the words of the three status panels for the run's figures and its
// result, message processing about every 10 ms (after every item, with a wait of 100 ms, while
// "Sleep 100" is on), the error box of a halted run, the Run command's caption, the progress of the
// reading items, and the pause. Status texts and the reading progress set during a run reach the
// window when messages are processed, so a million passes do not mean a million label updates. A
// pause waits in an event loop of its own, inside the run.
class TWindowHost : public TRunHost {
public:
    // Seconds between two showings of the reading figure: often enough to follow a long run,
    // seldom enough that painting it costs a short one nothing.
    static constexpr double ReadProgressInterval = 0.25;

    TWindowHost(TAsker& asker, TWorkspace& workspace) : FAsker(asker), FWorkspace(workspace) {}

    // Shows a text in a panel: at once between runs, at the next round of messages during one.
    void SetStatusText(TStatusPanel panel, const std::string& text);
    void ProcessMessages() override;
    void ShowProgress(const TRunProgress& progress) override;
    void ShowResult(const TRunResult& result) override;
    void RunningChanged(bool running) override;
    // Whether the engine is to show the pass counter, clock and captions before the coming pass:
    // once after every round of message processing, which is when they reach the screen.
    bool ProgressDue() override;
    void ShowReadProgress(const TBaseItem& item, const TReadFigure& figure) override;
    void WaitWhilePaused() override;
    void EndPause() override;

    // Shows a status text in its panel.
    std::function<void(TStatusPanel panel, const std::string& text)> OnStatusText;
    // The run started (true) or ended (false).
    std::function<void(bool running)> OnRunningChanged;
    // Shows the figure of the reading item that covers the most bytes; none when the run ended.
    std::function<void(const TBaseItem* item, const TReadFigure* figure)> OnReadProgress;
    // The run paused (true) or went on (false).
    std::function<void(bool paused)> OnPausedChanged;
    bool Sleep100 = false;

private:
    void ShowPendingStatus();
    // The reading figure, when it is due or when force says so.
    void ShowPendingReadProgress(bool force);

    TAsker& FAsker;
    TWorkspace& FWorkspace;
    bool FRunning = false;
    TMessagePacer FPacer;
    bool FProgressDue = true;
    std::string FPending[StatusPanelCount];
    bool FPendingSet[StatusPanelCount] = {false, false, false};
    // The error box of a run that halted, shown once the run has ended.
    std::string FHalted;
    const TBaseItem* FPendingReader = nullptr;
    TReadFigure FPendingRead;
    double FReadShownAt = 0;
    QEventLoop* FPauseLoop = nullptr;
    bool FPauseEnded = false;
};
