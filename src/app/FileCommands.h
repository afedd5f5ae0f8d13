#pragma once

#include "CommandSite.h"
#include "RecentFiles.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <string>

class QAction;

// The File menu's commands on the structure's file: New, Open, Save, Save as, the recent files
// and Exit, and the question about unsaved changes before anything replaces the structure. The
// window's caption names the file.
class TFileCommands : public QObject {
public:
    explicit TFileCommands(const TCommandSite& site);

    const std::string& FileName() const { return FFileName; }
    // False when the caller must not go on: the user cancelled, a run is in progress, or the save failed.
    bool ConfirmSave();
    // Loads a file as Open does after its dialog; false when it could not be loaded.
    bool OpenFile(const std::string& fileName);
    // Files dropped on the window: the first one opens, after the question about unsaved changes.
    void OpenDropped(const QList<QUrl>& urls);
    // Save's state and the recent entries, as the structure and the store have them now.
    void ShowCurrent();

    // Called when New or Open has replaced the structure: what the window showed of the one gone
    // goes with it.
    std::function<void()> OnStructureReplaced;

    QAction *aNew, *aOpen, *aSaveAs, *aSave, *aExit;
    QAction* miRecentFile[RecentFileCount];

private:
    void CreateRecentEntries();
    void New();
    void Open();
    void ClearRunTexts();
    void Save();
    void SaveAs();
    void SaveTo(const std::string& fileName);
    void SetFileName(const std::string& fileName);
    void ApplyScroll();
    void UpdateSaveActions();
    void AddToRecentFiles(const std::string& fileName);
    void RefreshRecentMenu();
    void RecentFileClick(QAction* entry);

    const TCommandSite FSite;
    std::string FFileName;
};
