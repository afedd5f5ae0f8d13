#include "WindowHost.h"

#include "Asker.h"
#include "QtText.h"
#include "Workspace.h"

#include <QCoreApplication>
#include <QEventLoop>

void TWindowHost::SetStatusText(int panel, const std::string& text) {
    if (!FRunning) {
        if (OnStatusText) OnStatusText(panel, text);
        return;
    }
    FPending[panel] = text;
    FPendingSet[panel] = true;
}

void TWindowHost::ShowPendingStatus() {
    for (int panel = 0; panel < 3; ++panel) {
        if (!FPendingSet[panel]) continue;
        FPendingSet[panel] = false;
        if (OnStatusText) OnStatusText(panel, FPending[panel]);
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

bool TWindowHost::ProgressDue() {
    const bool due = FProgressDue;
    FProgressDue = false;
    return due;
}

void TWindowHost::ShowError(const std::string& message) {
    FAsker.Error(ToQ(message));
}

void TWindowHost::ShowWarning(const std::string& message) {
    FAsker.Warning(ToQ(message));
}

void TWindowHost::ShowInformation(const std::string& message) {
    FAsker.Information(ToQ(message));
}

void TWindowHost::RunningChanged(bool running) {
    FRunning = running;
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
}

// The window goes on as between two items of a run, except that nothing runs until EndPause.
void TWindowHost::WaitWhilePaused() {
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
