/*
 * Binds the run, pause, step and live preview actions to the structure's engine and keeps their
 * look in step with it. Commands go to the engine; the host's callbacks report back when running
 * or pausing changes, and only then do captions, icons and the pause action's enabling change. The
 * result of a call that starts a run is stored and announced through KeepRunResult.
 */
#include "RunCommands.h"

#include "Icons.h"
#include "ItemEditor.h"
#include "LivePreview.h"
#include "QtText.h"
#include "Settings.h"
#include "WindowHost.h"
#include "Workspace.h"
#include "framework/Structure.h"

#include <QAction>
#include <QTimer>

#include <string>

namespace {

// The text of "View active items": every item still in the run, as messages name items, one a
// line.
std::string ActiveItemsList(const TStructure& structure) {
    const TRunEngine& engine = structure.Engine();
    // Checked first, so the list is asked for only while a run has one.
    if (!engine.Running || !engine.ActiveItems) return "Not running!";
    std::string text;
    for (const TBaseItem* item : engine.ActiveItemList())
        text += structure.ItemLabel(*item) + '\n';
    return text;
}

} // namespace

TRunCommands::TRunCommands(const TCommandSite& site, TLivePreview& preview, TSettings& settings)
    : FSite(site), FPreview(preview), FSettings(settings) {
    aRun = MakeAction(FSite, {"aRun", "Run", "Execute this structure", TPicture16::Run, {Key("Ctrl+R")}},
                      [this] { Run(); });
    aPause = MakeAction(FSite,
                        {"aPause",
                         "Pause",
                         "Pause the run after the current pass, or let it go on",
                         TPicture16::Pause,
                         {QKeySequence(Qt::Key_F6)}},
                        [this] { PauseOrResume(); });
    // Nothing can be paused yet; RunningChanged enables it for the length of a run. Step stays
    // enabled, since it can also start a run.
    aPause->setEnabled(false);
    aStep = MakeAction(
        FSite, {"aStep", "Step", "Run one pass, then pause", TPicture16::Step, {QKeySequence(Qt::Key_F8)}},
        [this] { Step(); });
    aLivePreview =
        MakeAction(FSite, {"aLivePreview", "Live preview", "Run the structure again after every edit"},
                   [this] { SwitchLivePreview(); });
    aLivePreview->setCheckable(true);
    CreateDebugActions();
    // Both callbacks hold this object, so the host must not call them once it is gone.
    FSite.Host.OnRunningChanged = [this](bool running) { RunningChanged(running); };
    FSite.Host.OnPausedChanged = [this](bool paused) { PausedChanged(paused); };
}

void TRunCommands::CreateDebugActions() {
    aViewActiveItems = MakeAction(
        FSite, {"aViewActiveItems", "View active items", "Show the items that still take part in the run"},
        [this] { FSite.Asker.Information(ToQ(ActiveItemsList(FSite.Structure))); });
    aSleep100 =
        MakeAction(FSite, {"aSleep100", "Sleep 100", "Pause 100 milliseconds after every item of a run"},
                   [this] { FSite.Host.Sleep100 = aSleep100->isChecked(); });
    aSleep100->setCheckable(true);
}

void TRunCommands::Run() {
    // During a run the same engine call is made, but its return value is dropped, so it cannot
    // replace the result kept in FLastRun. Step follows the same rule.
    if (FSite.Structure.Engine().Running) {
        FSite.Structure.Engine().RunExecute();
        return;
    }
    KeepRunResult(FSite.Structure.Engine().RunExecute());
}

void TRunCommands::PauseOrResume() {
    FSite.Structure.Engine().PauseExecute();
}

void TRunCommands::Step() {
    if (FSite.Structure.Engine().Running) {
        FSite.Structure.Engine().StepExecute();
        return;
    }
    KeepRunResult(FSite.Structure.Engine().StepExecute());
}

void TRunCommands::KeepRunResult(const TRunResult& result) {
    FLastRun = result;
    // Queued for the event loop rather than called here, so the deletes are flushed after the
    // current call has unwound. With this object as the context, the timer's call is dropped if
    // the object is destroyed first.
    QTimer::singleShot(0, this, [this] { FSite.Editor.FlushDeletes(); });
    if (OnRunReturned) OnRunReturned();
}

void TRunCommands::RunningChanged(bool running) {
    aRun->setText(running ? QStringLiteral("Stop") : QStringLiteral("Run"));
    aRun->setIcon(Picture16(running ? TPicture16::Stop : TPicture16::Run));
    // A cord that carried nothing shows it once the run is over.
    FSite.Space.Canvas()->update();
    // The live preview is told of both the start and the end of the user's own run, so the two
    // calls must stay paired.
    if (running)
        FPreview.OwnRunStarting();
    else
        FPreview.OwnRunEnded();
    aPause->setEnabled(running);
}

void TRunCommands::PausedChanged(bool paused) {
    aPause->setText(paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
}

void TRunCommands::ShowLivePreview(bool on) {
    // Sets the check mark and the preview together from a given value; storing the choice is left
    // to SwitchLivePreview.
    aLivePreview->setChecked(on);
    FPreview.SetEnabled(on);
}

// The switch applies at once; a store that cannot be written is reported, and the switch stays
// as the user set it for this session.
void TRunCommands::SwitchLivePreview() {
    FSettings.LivePreview = aLivePreview->isChecked();
    FPreview.SetEnabled(FSettings.LivePreview);
    // Saving comes last, when the setting and the preview have already changed, so a failure here
    // cannot keep the switch from applying.
    FSettings.Save();
}
