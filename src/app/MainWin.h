#pragma once

#include "Asker.h"
#include "Icons.h"
#include "ModifiedMark.h"
#include "QtClipboard.h"
#include "RecentFiles.h"
#include "Settings.h"
#include "WindowHost.h"
#include "framework/Geometry.h"
#include "framework/Structure.h"

#include <QMainWindow>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class TItemEditor;
class TItemRegistry;
class TLivePreview;
class TReadProgressView;
class TSettingsWin;
struct TItemClass;
class TWorkspace;

// The program's only window: the workspace with the structure being edited, the menus and
// actions, and the status bar with its three panels.
class TMainWin : public QMainWindow {
    Q_OBJECT
public:
    // The window asks its questions through asker; none means message boxes and file dialogs.
    explicit TMainWin(const TItemRegistry& registry, std::unique_ptr<TAsker> asker = nullptr);
    ~TMainWin() override;

    TStructure& Structure() { return FStructure; }
    TLivePreview& Preview() const { return *FPreview; }
    TWorkspace& Workspace() const { return *ScrollBox1; }
    TItemEditor& Editor() const { return *FEditor; }
    const std::string& FileName() const { return FFileName; }
    // The caption as the window system shows it, with "*" while there are unsaved changes.
    QString Caption() const;
    QString StatusText(TStatusPanel panel) const;
    // What the status bar says of the live preview.
    QString PreviewText() const;
    // The status bar's figure of the reading item that covers the most bytes; hidden when no run
    // reads.
    TReadProgressView* ReadProgress() const { return FReadProgress; }
    TRunResult LastRun() const { return FLastRun; }

    // The arguments handled when the window is first shown.
    void SetArguments(const QStringList& arguments) { FArguments = arguments; }
    void HandleCommandLine(const QStringList& arguments);
    // False when the caller must not go on: the user cancelled, a run is in progress, or the save failed.
    bool ConfirmSave();
    void SetFileName(const std::string& fileName);
    // Loads a file as Open does after its dialog; false when it could not be loaded.
    bool OpenFile(const std::string& fileName);
    // Files dropped on the window: the first one opens, after the question about unsaved changes.
    void OpenDropped(const QList<QUrl>& urls);
    // Runs the structure (or asks the run in progress to stop).
    void Run();
    // Pauses the run after its current pass, or lets a paused run go on.
    void PauseOrResume();
    // Idle: runs and pauses after the first pass. Paused: one more pass. Running: pauses.
    void Step();
    // The queued items are destroyed when the window has nothing else to do.
    void FlushDeleteQueue();
    // Runs the structure the command line loaded, writes every viewer's text to standard output and
    // "N passes, S seconds, MESSAGE" to standard error, and gives the exit status: 0 done, 1 halted
    // on an error or standard output not written (the reason follows the closing line), 2 no file
    // loaded, 3 stopped.
    int RunAndQuit();
    // The end a session or a service manager asks for (SIGTERM, SIGHUP): the window closes without
    // the question about unsaved changes and saves nothing, so the file on disk stays as it was.
    // A run in progress is stopped first and the window closes when it has ended; with
    // --run-and-quit the stopped run ends the program as any run does.
    void CloseWithoutAsking();

    QAction *aNew, *aOpen, *aSaveAs, *aSave, *aRun, *aExit;
    QAction *aEditUndo, *aEditRedo, *aEditCut, *aEditCopy, *aEditPaste, *aEditDuplicate, *aEditDelete,
        *aEditSelectAll;
    QAction *aViewActiveItems, *aSleep100, *aAddAll;
    QAction* aLivePreview;
    QAction *aPause, *aStep;
    QMenu *mmFile, *mmEdit, *mmRun, *mmAdd, *mmView, *mmDebug, *PopupMenu1, *mpAdd;
    QAction* mpPaste;
    // The items commands with no text control focused: the selection to the clipboard as a
    // fragment, a fragment from it (at a workspace point, or beside where it was copied), the
    // selection copied and pasted at once.
    void CopyItems();
    void CutItems();
    void PasteItems(std::optional<TPoint> at);
    void DuplicateItems();

    // Preferences and recent files.
    QAction* aSettings;
    QAction* miRecentFile[RecentFileCount];
    TSettingsWin* SettingsWin;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(const char* caption, const char* hint, TPicture16 picture,
                        const QList<QKeySequence>& keys, const std::function<void()>& handler);
    void AddSecondaryShortcuts(QAction* action, const QList<QKeySequence>& keys);
    void CreateActions();
    void CreateEditActions();
    void CreateRunActions();
    void CreateMenus();
    void CreateRunMenu();
    void FillAddMenus();
    void CreateStatusBar();

    void aNewExecute();
    void aOpenExecute();
    void aSaveExecute();
    void aSaveAsExecute();
    void SaveTo(const std::string& fileName);
    void mmAddClick();
    void ItemClassNewClick(const TItemClass& kind);
    void AddAllClick();
    void UpdateSaveActions();
    void RunningChanged(bool running);
    void PausedChanged(bool paused);
    void ShowReadProgress(const TBaseItem* item, const TReadFigure* figure);
    void KeepRunResult(const TRunResult& result);
    // Undo and Redo name the step they would take back, or act on the focused text control.
    void UpdateUndoActions();
    void ShowPasted(const std::vector<TBaseItem*>& items, const std::string& message);
    void ApplyScroll();

    void CreateSettings();
    void ReadSettings();
    void ApplySettings();
    void aSettingsExecute();
    void aLivePreviewExecute();
    void CreateRecentEntries();
    void AddToRecentFiles(const std::string& fileName);
    void RefreshRecentMenu();
    void RecentFileClick(QAction* entry);

    TStructure FStructure;
    std::unique_ptr<TAsker> FAsker;
    TQtClipboard FClipboard;
    std::unique_ptr<TItemEditor> FEditor;
    TWorkspace* ScrollBox1;
    std::unique_ptr<TWindowHost> FHost;
    QLabel* FPanels[StatusPanelCount];
    TReadProgressView* FReadProgress;
    QLabel* lblPreview;
    const TBaseItem* FShownReader = nullptr;
    QString FShownReaderLabel;
    std::string FFileName;
    bool FFirstShow = true;
    QStringList FArguments;
    TPoint FCascadePos;
    TRunResult FLastRun;
    bool FCommandLineLoaded = false;
    bool FRunAndQuit = false;
    bool FCloseWithoutAsking = false;
    std::unique_ptr<TModifiedMark> FModifiedMark;
    TPoint FPopupAt; // where the workspace's pop-up menu was asked for
    TSettings FSettings;
    std::unique_ptr<TLivePreview> FPreview;
};
