#include "WindowHost.h"

#include "Asker.h"
#include "QtText.h"
#include "Workspace.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>

void TWindowHost::SetStatusText(TStatusPanel panel, const std::string& text) {
    if (!FRunning) {
        if (OnStatusText) OnStatusText(panel, text);
        return;
    }
    FPending[static_cast<int>(panel)] = text;
    FPendingSet[static_cast<int>(panel)] = true;
}

void TWindowHost::ShowPendingStatus() {
    for (int panel = 0; panel < StatusPanelCount; ++panel) {
        if (!FPendingSet[panel]) continue;
        FPendingSet[panel] = false;
        if (OnStatusText) OnStatusText(static_cast<TStatusPanel>(panel), FPending[panel]);
    }
    ShowPendingReadProgress(false);
}

void TWindowHost::ShowPendingReadProgress(bool force) {
    if (!FPendingReader) return;
    const double now = Now();
    if (!force && now - FReadShownAt < ReadProgressInterval) return;
    FReadShownAt = now;
    if (OnReadProgress) OnReadProgress(FPendingReader, &FPendingRead);
    FPendingReader = nullptr;
}

void TWindowHost::ShowReadProgress(const TBaseItem& item, const TReadFigure& figure) {
    FPendingReader = &item;
    FPendingRead = figure;
}

void TWindowHost::ProcessMessages() {
    if (!Sleep100) {
        const bool due = FPacer.Check(Now());
        MessagesAfter(FPacer.Stride());
        if (!due) return;
    }
    ShowPendingStatus();
    FProgressDue = true;
    QCoreApplication::processEvents();
    // "Sleep 100" holds the run 100 ms after every item, with the window's messages let through
    // before each wait.
    if (Sleep100) {
        MessagesAfter(1);
        Sleep(100);
    }
}

namespace {

// The status bar speaks the user's numbers; the closing line of --run-and-quit does not.
std::string LocalSecondsText(double seconds) {
    return SecondsText(seconds, FromQ(QLocale().decimalPoint()));
}

} // namespace

bool TWindowHost::ProgressDue() {
    const bool due = FProgressDue;
    FProgressDue = false;
    return due;
}

void TWindowHost::ShowProgress(const TRunProgress& progress) {
    SetStatusText(TStatusPanel::Passes, PassesText(progress.Passes));
    SetStatusText(TStatusPanel::Seconds, LocalSecondsText(progress.Seconds));
    SetStatusText(TStatusPanel::Message, ActiveItemsText(progress.ActiveItems));
}

void TWindowHost::ShowResult(const TRunResult& result) {
    SetStatusText(TStatusPanel::Passes, PassesText(result.Passes));
    SetStatusText(TStatusPanel::Seconds, LocalSecondsText(result.Seconds));
    SetStatusText(TStatusPanel::Message, ResultText(result));
    FHalted = result.Halted ? HaltedText(result) : std::string();
}

void TWindowHost::RunningChanged(bool running) {
    FRunning = running;
    if (running) {
        SetStatusText(TStatusPanel::Passes, "");
        SetStatusText(TStatusPanel::Seconds, "");
        SetStatusText(TStatusPanel::Message, StartingText);
    }
    FPacer.Start(Now());
    FReadShownAt = Now();
    FProgressDue = true;
    if (!running) {
        // The reading figures belong to the run: its end takes them away.
        FPendingReader = nullptr;
        ShowPendingStatus();
        if (OnReadProgress) OnReadProgress(nullptr, nullptr);
        FWorkspace.RefreshFrames();
    }
    if (OnRunningChanged) OnRunningChanged(running);
    if (!running && !FHalted.empty()) {
        const std::string halted = std::move(FHalted);
        FHalted.clear();
        FAsker.Error(ToQ(halted));
    }
}

// The window goes on as between two items of a run, except that nothing runs until EndPause.
void TWindowHost::WaitWhilePaused() {
    SetStatusText(TStatusPanel::Seconds, PausedText);
    ShowPendingStatus();
    ShowPendingReadProgress(true);
    FWorkspace.RefreshFrames();
    FPauseEnded = false;
    if (OnPausedChanged) OnPausedChanged(true);
    if (!FPauseEnded) {
        QEventLoop loop;
        FPauseLoop = &loop;
        loop.exec();
        FPauseLoop = nullptr;
    }
    // The counters take the place of "Paused" at the next pass.
    FPacer.Start(Now());
    FProgressDue = true;
    if (OnPausedChanged) OnPausedChanged(false);
}

void TWindowHost::EndPause() {
    FPauseEnded = true;
    if (FPauseLoop) FPauseLoop->quit();
}
