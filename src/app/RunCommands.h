#pragma once

#include "CommandSite.h"
#include "framework/Services.h"

#include <QObject>

#include <functional>

class QAction;
class TLivePreview;
struct TSettings;

// The commands on the structure's run: Run (Stop while running), Pause, Step, the live preview's
// switch, and the Debug menu's look at a run; and what these actions show of the run's state.
class TRunCommands : public QObject {
public:
    TRunCommands(const TCommandSite& site, TLivePreview& preview, TSettings& settings);

    // Runs the structure, or asks the run in progress to stop.
    void Run();
    TRunResult LastRun() const { return FLastRun; }
    // The live preview's switch as the preferences have it.
    void ShowLivePreview(bool on);

    // A run started here has returned, its result kept.
    std::function<void()> OnRunReturned;

    QAction *aRun, *aPause, *aStep, *aLivePreview, *aViewActiveItems, *aSleep100;

private:
    void CreateDebugActions();
    // Pauses the run after its current pass, or lets a paused run go on.
    void PauseOrResume();
    // Idle: runs and pauses after the first pass. Paused: one more pass. Running: pauses.
    void Step();
    void KeepRunResult(const TRunResult& result);
    void RunningChanged(bool running);
    void PausedChanged(bool paused);
    void SwitchLivePreview();

    const TCommandSite FSite;
    TLivePreview& FPreview;
    TSettings& FSettings;
    TRunResult FLastRun;
};
