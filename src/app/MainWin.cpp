#include "MainWin.h"

#include "AddCommands.h"
#include "CommandLine.h"
#include "CommandSite.h"
#include "EditCommands.h"
#include "ExampleCommands.h"
#include "FileCommands.h"
#include "FindBar.h"
#include "Guarded.h"
#include "HelpCommands.h"
#include "Icons.h"
#include "ItemEditor.h"
#include "LivePreview.h"
#include "MessageBoxAsker.h"
#include "Overview.h"
#include "QtText.h"
#include "ReadProgressView.h"
#include "RunCommands.h"
#include "SettingsWin.h"
#include "Workspace.h"
#include "items/FileWriter.h"
#include "items/RunOutput.h"
#include "report/Report.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

QMenu* AddNamedMenu(QMenuBar& bar, const char* name, const char* title) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// A test that asks for a name the window lacks fails at the lookup, not at a null pointer later.
template <class T> T* NamedChild(const QObject& parent, const char* kind, const char* name) {
    if (T* child = parent.findChild<T*>(QString::fromLatin1(name))) return child;
    throw std::logic_error(std::string("The window has no ") + kind + " named " + name);
}

} // namespace

TMainWin::TMainWin(const TItemRegistry& registry, std::unique_ptr<TAsker> asker)
    : FStructure(registry), FAsker(asker ? std::move(asker) : std::make_unique<TMessageBoxAsker>(this)) {
    FEditor = std::make_unique<TItemEditor>(FStructure, *FAsker);
    ScrollBox1 = new TWorkspace(FStructure, *FEditor, *FAsker, this);
    setCentralWidget(ScrollBox1);
    CreateRunParts();
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    CreateCommands();
    CreateFindBar();
    CreateOverview();
    CreateMenus();
    CreateStatusBar();
    FModifiedMark = std::make_unique<TModifiedMark>(FStructure, *this);
    CreateSettings();
    connect(FEditor.get(), &TItemEditor::DeleteQueued, this,
            [this] { QTimer::singleShot(0, this, [this] { FlushDeleteQueue(); }); });
    connect(ScrollBox1, &TWorkspace::PopupRequested, this, [this](QPoint at) {
        FPopupAt = ScrollBox1->NewItemPos;
        PopupMenu1->popup(at);
    });
    connect(ScrollBox1, &TWorkspace::StatusMessage, this,
            [this](const QString& text) { FHost->SetStatusText(TStatusPanel::Message, text.toStdString()); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction() && !FFile->ConfirmSave()) manager.cancel();
    });
    resize(900, 650);
    // The size and place the window had when it last closed; a stored value that does not fit
    // the screens now is QWidget's to adjust.
    const QByteArray geometry = StoredWindowGeometry();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
}

TMainWin::~TMainWin() {
    // Children die in ~QWidget, after this object stopped being a TMainWin, and their focus
    // changes would still reach the application-wide handlers.
    disconnect(qApp, nullptr, this, nullptr);
    // A preview run in progress ends before the structure it copied goes.
    FPreview.reset();
    // The workspace observes the structure, so it goes first, while the structure still exists;
    // the window's children would otherwise outlive the members.
    FStructure.ClearStructure();
    // The overview observes the structure and draws the workspace: it goes before both.
    delete FOverviewDock;
    delete ScrollBox1;
    FStructure.Engine().Host = nullptr;
}

// The run's host shows its figures in the status bar, and the live preview its state.
void TMainWin::CreateRunParts() {
    FHost = std::make_unique<TWindowHost>(*FAsker, *ScrollBox1);
    FHost->OnStatusText = [this](TStatusPanel panel, const std::string& text) {
        FPanels[static_cast<int>(panel)]->setText(ToQ(text));
    };
    FHost->OnReadProgress = [this](const TBaseItem* item, const TReadFigure* figure) {
        ShowReadProgress(item, figure);
    };
    FStructure.Engine().Host = FHost.get();
    FStructure.Clipboard = &FClipboard;
    // The cords tell what passed along their links.
    FStructure.Engine().RecordLinks = true;
    FPreview = std::make_unique<TLivePreview>(FStructure);
    FPreview->OnStatus = [this](const std::string& text) {
        // The cords show what the preview passed along them.
        ScrollBox1->Canvas()->update();
        lblPreview->setText(ToQ(text));
        lblPreview->setVisible(!text.empty());
    };
}

void TMainWin::CreateCommands() {
    const TCommandSite site{*this, FStructure, *FEditor, *ScrollBox1, *FAsker, *FHost};
    FFile = std::make_unique<TFileCommands>(site);
    FRun = std::make_unique<TRunCommands>(site, *FPreview, FSettings);
    FRun->OnRunReturned = [this] { RunReturned(); };
    FEdit = std::make_unique<TEditCommands>(site);
    FAdd = std::make_unique<TAddCommands>(site);
    FHelp = std::make_unique<THelpCommands>(site);
    FExamples = std::make_unique<TExampleCommands>(site, *FFile);
    aSettings =
        MakeAction(site, {"aSettings", "Settings...", "Change preferences"}, [this] { aSettingsExecute(); });
}

void TMainWin::CreateMenus() {
    CreateFileMenu();
    CreateEditMenu();
    AddNamedMenu(*menuBar(), "mmRun", "&Run")->addActions({FRun->aRun, FRun->aPause, FRun->aStep});
    FAdd->FillMainMenu(*AddNamedMenu(*menuBar(), "mmAdd", "&Add"));
    AddNamedMenu(*menuBar(), "mmView", "&View")->addAction(FRun->aLivePreview);
    mmDebug = AddNamedMenu(*menuBar(), "mmDebug", "&Debug");
    mmDebug->addActions({FRun->aViewActiveItems, FRun->aSleep100, FAdd->aAddAll});
    mmDebug->menuAction()->setVisible(false);
    CreateHelpMenu();
    CreateWorkspaceMenu();
    CreateItemMenu();
    AddFindEntries(*Menu("mmEdit"));
    AddOverviewEntries(*Menu("mmView"));
}

void TMainWin::CreateFileMenu() {
    QMenu* mmFile = AddNamedMenu(*menuBar(), "mmFile", "&File");
    mmFile->addActions({FFile->aNew, FFile->aOpen, FFile->aSaveAs, FFile->aSave});
    mmFile->addMenu(FExamples->Menu());
    mmFile->addSeparator();
    mmFile->addAction(FRun->aRun);
    mmFile->addSeparator();
    mmFile->addAction(aSettings);
    mmFile->addSeparator();
    for (QAction* entry : FFile->miRecentFile)
        mmFile->addAction(entry);
    mmFile->addSeparator();
    mmFile->addAction(FFile->aExit);
}

void TMainWin::CreateEditMenu() {
    QMenu* mmEdit = AddNamedMenu(*menuBar(), "mmEdit", "&Edit");
    mmEdit->addActions({FEdit->aEditUndo, FEdit->aEditRedo});
    mmEdit->addSeparator();
    mmEdit->addActions(
        {FEdit->aEditCut, FEdit->aEditCopy, FEdit->aEditPaste, FEdit->aEditDuplicate, FEdit->aEditSelectAll});
    mmEdit->addSeparator();
    mmEdit->addAction(FEdit->aEditDelete);
}

// --- find ------------------------------------------------------------------------------------

void TMainWin::CreateFindBar() {
    FFindBar = new TFindBar(FStructure, *ScrollBox1, this);
    addToolBar(Qt::BottomToolBarArea, FFindBar);
    FFile->OnStructureReplaced = [this] { FFindBar->Forget(); };
}

void TMainWin::AddFindEntries(QMenu& edit) {
    const TCommandSite site{*this, FStructure, *FEditor, *ScrollBox1, *FAsker, *FHost};
    QAction* aFind = MakeAction(site,
                                {"aFind", "&Find...", "Find items by caption, kind or setting text",
                                 TPicture16::None, StandardKeys(QKeySequence::Find, {Key("Ctrl+F")})},
                                [this] { FFindBar->Open(); });
    QAction* aFindNext = MakeAction(site,
                                    {"aFindNext", "Find &next", "Go to the next item found", TPicture16::None,
                                     StandardKeys(QKeySequence::FindNext, {Key("F3")})},
                                    [this] { FFindBar->GoNext(); });
    QAction* aFindPrevious =
        MakeAction(site,
                   {"aFindPrevious", "Find pre&vious", "Go to the item found before", TPicture16::None,
                    StandardKeys(QKeySequence::FindPrevious, {Key("Shift+F3")})},
                   [this] { FFindBar->GoPrevious(); });
    edit.addSeparator();
    edit.addActions({aFind, aFindNext, aFindPrevious});
}

// --- the overview --------------------------------------------------------------------------

void TMainWin::CreateOverview() {
    FOverviewDock = new TOverviewDock(FStructure, *ScrollBox1, this);
    FOverviewDock->hide();
    addDockWidget(Qt::RightDockWidgetArea, FOverviewDock);
    FOverviewDock->OnClosed = [this] { Guarded(*FAsker, [this] { SwitchOverview(false); }); };
}

void TMainWin::AddOverviewEntries(QMenu& view) {
    const TCommandSite site{*this, FStructure, *FEditor, *ScrollBox1, *FAsker, *FHost};
    aOverview = MakeAction(site, {"aOverview", "&Overview", "Show the whole workspace drawn small"},
                           [this] { SwitchOverview(aOverview->isChecked()); });
    aOverview->setCheckable(true);
    view.addAction(aOverview);
}

// Also after the settings dialog, whose workspace colour the overview shows.
void TMainWin::ShowOverview(bool on) {
    aOverview->setChecked(on);
    FOverviewDock->setVisible(on);
    FOverviewDock->Overview().update();
}

// The switch applies at once; a store that cannot be written is reported, and the overview stays
// as the user set it for this session.
void TMainWin::SwitchOverview(bool on) {
    ShowOverview(on);
    FSettings.ShowOverview = on;
    FSettings.Save();
}

void TMainWin::CreateWorkspaceMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* mpAdd = PopupMenu1->addMenu(QStringLiteral("Add"));
    mpAdd->setObjectName(QStringLiteral("mpAdd"));
    FAdd->FillPopupMenu(*mpAdd);
    QAction* mpPaste = PopupMenu1->addAction(QStringLiteral("Paste"));
    mpPaste->setObjectName(QStringLiteral("mpPaste"));
    mpPaste->setStatusTip(QStringLiteral("Paste the items on the clipboard here"));
    connect(mpPaste, &QAction::triggered, this,
            [this] { Guarded(*FAsker, [this] { FEdit->PasteItems(FPopupAt); }); });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(FRun->aRun);
}

void TMainWin::CreateHelpMenu() {
    QMenu* mmHelp = AddNamedMenu(*menuBar(), "mmHelp", "&Help");
    mmHelp->addActions({FHelp->aHelp, FHelp->aShortcuts});
    mmHelp->addSeparator();
    mmHelp->addAction(FHelp->aAbout);
}

// Over an item: its kind's help page, and the edit commands on the selection it joined.
void TMainWin::CreateItemMenu() {
    PopupItemMenu = new QMenu(this);
    PopupItemMenu->setObjectName(QStringLiteral("PopupItemMenu"));
    QAction* mpHelp = PopupItemMenu->addAction(QStringLiteral("Help"));
    mpHelp->setObjectName(QStringLiteral("mpHelp"));
    mpHelp->setStatusTip(QStringLiteral("Show the help page of this kind of item"));
    connect(mpHelp, &QAction::triggered, this, [this] {
        // The item may have gone while its menu was open.
        const auto& items = FStructure.Items;
        if (std::find(items.begin(), items.end(), FPopupItem) != items.end())
            FHelp->ShowItemHelp(*FPopupItem);
    });
    PopupItemMenu->addSeparator();
    PopupItemMenu->addActions({FEdit->aEditCut, FEdit->aEditCopy, FEdit->aEditDuplicate, FEdit->aEditDelete});
    connect(ScrollBox1, &TWorkspace::ItemPopupRequested, this, [this](const TBaseItem* item, QPoint at) {
        FPopupItem = item;
        PopupItemMenu->popup(at);
    });
}

void TMainWin::CreateStatusBar() {
    // Wide enough for ten-digit pass counts and long run times; the third takes the rest.
    const QFontMetrics metrics(font());
    const int margin = 12;
    const int Widths[3] = {
        std::max(100, metrics.horizontalAdvance(QStringLiteral("0000000000 passes")) + margin),
        std::max(100, metrics.horizontalAdvance(QStringLiteral("000000.000 seconds")) + margin), 50};
    for (int panel = 0; panel < 3; ++panel) {
        FPanels[panel] = new QLabel(this);
        FPanels[panel]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        FPanels[panel]->setMinimumWidth(Widths[panel]);
        if (panel < 2) FPanels[panel]->setFixedWidth(Widths[panel]);
        // Normal widgets: a hint shown in the status bar covers all three while it shows.
        statusBar()->addWidget(FPanels[panel], panel == 2 ? 1 : 0);
    }
    FReadProgress = new TReadProgressView(this);
    statusBar()->addPermanentWidget(FReadProgress);
    // The live preview's state has a place of its own, so that it covers no load's or run's text.
    lblPreview = new QLabel(this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    lblPreview->hide();
    statusBar()->addPermanentWidget(lblPreview);
}

QAction* TMainWin::Action(const char* name) const {
    return NamedChild<QAction>(*this, "action", name);
}

QMenu* TMainWin::Menu(const char* name) const {
    return NamedChild<QMenu>(*this, "menu", name);
}

const std::string& TMainWin::FileName() const {
    return FFile->FileName();
}

QString TMainWin::Caption() const {
    QString caption = windowTitle();
    return caption.replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
}

QString TMainWin::StatusText(TStatusPanel panel) const {
    return FPanels[static_cast<int>(panel)]->text();
}

QString TMainWin::PreviewText() const {
    return lblPreview->text();
}

TRunResult TMainWin::LastRun() const {
    return FRun->LastRun();
}

void TMainWin::ShowReadProgress(const TBaseItem* item, const TReadFigure* figure) {
    if (!figure) {
        FReadProgress->Clear();
        FShownReader = nullptr;
        return;
    }
    // The label is looked up only when another item becomes the largest.
    if (item != FShownReader) FShownReaderLabel = ToQ(FStructure.ItemLabel(*item));
    FShownReader = item;
    FReadProgress->ShowFigure(FShownReaderLabel, *figure);
}

bool TMainWin::OpenFile(const std::string& fileName) {
    return FFile->OpenFile(fileName);
}

void TMainWin::OpenDropped(const QList<QUrl>& urls) {
    FFile->OpenDropped(urls);
}

void TMainWin::FlushDeleteQueue() {
    FEditor->FlushDeletes();
}

// --- preferences -----------------------------------------------------------------------------

// The settings dialog is made hidden, once; the preferences apply from the start.
void TMainWin::CreateSettings() {
    SettingsWin = new TSettingsWin(*FAsker, this);
    ReadSettings();
}

void TMainWin::ReadSettings() {
    FSettings.Load();
    ApplySettings();
}

void TMainWin::ApplySettings() {
    ScrollBox1->SetBackground(ColorOfValue(FSettings.WorkSpaceColor));
    FEditor->VerifyDelete = FSettings.VerifyDelete;
    FStructure.Engine().MemoryLimit = FSettings.MemoryLimit();
    FRun->ShowLivePreview(FSettings.LivePreview);
    ShowOverview(FSettings.ShowOverview);
}

// Preferences are no part of the structure: nothing here passes the editor or marks a change.
void TMainWin::aSettingsExecute() {
    if (SettingsWin->Execute(FSettings)) ApplySettings();
}

// --- the window ------------------------------------------------------------------------------

void TMainWin::HandleCommandLine(const QStringList& arguments) {
    const TCommandLine line = ParseCommandLine(arguments);
    if (line.Debug) mmDebug->menuAction()->setVisible(true);
    // Of several files, the last one that loads stays.
    for (const QString& file : line.Files)
        if (OpenFile(LocalPath(QFileInfo(file).absoluteFilePath()))) FCommandLineLoaded = true;
}

void TMainWin::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!FFirstShow) return;
    FFirstShow = false;
    FFile->ShowCurrent();
    HandleCommandLine(FArguments);
}

void TMainWin::closeEvent(QCloseEvent* event) {
    const bool mayClose = FCloseWithoutAsking ? !FStructure.Engine().Running : FFile->ConfirmSave();
    if (!mayClose) {
        event->ignore();
        return;
    }
    FStructure.ClearStructure();
    // A store that cannot be written costs only the window's place at the next start.
    try {
        StoreWindowGeometry(saveGeometry());
    } catch (const std::exception&) {
    }
    event->accept();
}

void TMainWin::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainWin::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    OpenDropped(event->mimeData()->urls());
}

void TMainWin::CloseWithoutAsking() {
    FCloseWithoutAsking = true;
    // A dialog on screen is cancelled, and the window closes once it has gone: what opened it
    // goes on as after a cancel, which saves nothing.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(0, this, [this] { CloseWithoutAsking(); });
        return;
    }
    // During a run, Run asks it to stop, and the window closes once it has ended.
    if (FStructure.Engine().Running)
        FRun->Run();
    else
        close();
}

// A run that ended for CloseWithoutAsking closes the window, unless --run-and-quit ends the program.
void TMainWin::RunReturned() {
    if (FCloseWithoutAsking && !FRunAndQuit) QTimer::singleShot(0, this, [this] { close(); });
}

int TMainWin::RunAndQuit() {
    FRunAndQuit = true;
    if (!FCommandLineLoaded) return 2;
    FRun->Run();
    const TRunResult run = FRun->LastRun();
    const std::string failure =
        WriteStandardOutput([this](TFileWriter& out) { WriteViewerTexts(FStructure, out); });
    for (const std::string& error : run.ItemErrors)
        std::fprintf(stderr, "%s\n", error.c_str());
    std::fprintf(stderr, "%s\n", RunClosingLine(run).c_str());
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    return ExitStatusOf(run.Outcome);
}
