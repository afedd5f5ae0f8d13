#include "WindowHost.h"

#include "Asker.h"
#include "QtText.h"
#include "Workspace.h"

#include <QCoreApplication>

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
}

void TWindowHost::ProcessMessages() {
    if (!Sleep100 && !(FPacer.Tick() && FPacer.Check(Now()))) return;
    ShowPendingStatus();
    FProgressDue = true;
    QCoreApplication::processEvents();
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
    FProgressDue = true;
    if (!running) {
        ShowPendingStatus();
        FWorkspace.RefreshFrames();
    }
    if (OnRunningChanged) OnRunningChanged(running);
}
