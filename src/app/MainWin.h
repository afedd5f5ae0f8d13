#pragma once

#include "Asker.h"
#include "ModifiedMark.h"
#include "QtClipboard.h"
#include "Settings.h"
#include "WindowHost.h"
#include "framework/Geometry.h"
#include "framework/Structure.h"

#include <QMainWindow>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class TAddCommands;
class TEditCommands;
class TExampleCommands;
class TFileCommands;
class TFindBar;
class THelpCommands;
class TItemEditor;
class TItemRegistry;
class TLivePreview;
class TOverviewDock;
class TReadProgressView;
class TRunCommands;
class TSettingsWin;
class TWorkspace;

// The program's only window: the workspace with the structure being edited, the menus, and the
// status bar with its three panels. The commands behind the menus are objects of their own, which
// the window makes and owns.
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
    const std::string& FileName() const;
    // The caption as the window system shows it, with "*" while there are unsaved changes.
    QString Caption() const;
    QString StatusText(TStatusPanel panel) const;
    // What the status bar says of the live preview.
    QString PreviewText() const;
    // The status bar's figure of the reading item that covers the most bytes; hidden when no run
    // reads.
    TReadProgressView* ReadProgress() const { return FReadProgress; }
    TRunResult LastRun() const;
    // The window's action or menu of that object name ("aRun", "mmFile"); a name that none has
    // throws std::logic_error.
    QAction* Action(const char* name) const;
    QMenu* Menu(const char* name) const;
    // The Help menu's commands and the help window.
    THelpCommands& Help() const { return *FHelp; }
    TFindBar& FindBar() const { return *FFindBar; }
    TOverviewDock& OverviewDock() const { return *FOverviewDock; }
    // The preferences dialog, made hidden once.
    TSettingsWin& SettingsDialog() const { return *SettingsWin; }

    // The arguments handled when the window is first shown.
    void SetArguments(const QStringList& arguments) { FArguments = arguments; }
    void HandleCommandLine(const QStringList& arguments);
    // Loads a file as Open does after its dialog; false when it could not be loaded.
    bool OpenFile(const std::string& fileName);
    // Files dropped on the window: the first one opens, after the question about unsaved changes.
    void OpenDropped(const QList<QUrl>& urls);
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

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateRunParts();
    void CreateCommands();
    void CreateMenus();
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateWorkspaceMenu();
    void CreateHelpMenu();
    void CreateItemMenu();
    void CreateFindBar();
    void AddFindEntries(QMenu& edit);
    void CreateOverview();
    void AddOverviewEntries(QMenu& view);
    void ShowOverview(bool on);
    void SwitchOverview(bool on);
    void CreateStatusBar();
    void ShowReadProgress(const TBaseItem* item, const TReadFigure* figure);
    void RunReturned();

    void CreateSettings();
    void ReadSettings();
    void ApplySettings();
    void aSettingsExecute();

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
    bool FFirstShow = true;
    QStringList FArguments;
    bool FCommandLineLoaded = false;
    bool FRunAndQuit = false;
    bool FCloseWithoutAsking = false;
    std::unique_ptr<TModifiedMark> FModifiedMark;
    TPoint FPopupAt; // where the workspace's pop-up menu was asked for
    TSettings FSettings;
    std::unique_ptr<TLivePreview> FPreview;
    QAction* aSettings;
    TSettingsWin* SettingsWin;
    QMenu *mmDebug, *PopupMenu1;
    // The menu a right click on an item's title opens, and that item.
    QMenu* PopupItemMenu;
    const TBaseItem* FPopupItem = nullptr;
    TFindBar* FFindBar = nullptr;
    TOverviewDock* FOverviewDock = nullptr;
    QAction* aOverview = nullptr;
    // After the parts they work on, so that they go first.
    std::unique_ptr<TFileCommands> FFile;
    std::unique_ptr<TEditCommands> FEdit;
    std::unique_ptr<TRunCommands> FRun;
    std::unique_ptr<TAddCommands> FAdd;
    std::unique_ptr<THelpCommands> FHelp;
    std::unique_ptr<TExampleCommands> FExamples;
};
