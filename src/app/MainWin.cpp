#include "MainWin.h"

#include "AddMenus.h"
#include "CommandLine.h"
#include "Guarded.h"
#include "Icons.h"
#include "ItemClipboard.h"
#include "ItemEditor.h"
#include "LivePreview.h"
#include "MessageBoxAsker.h"
#include "QtText.h"
#include "ReadProgressView.h"
#include "SettingsWin.h"
#include "WindowTexts.h"
#include "Workspace.h"
#include "WorkspaceRules.h"
#include "document/StructureFile.h"
#include "framework/ItemRegistry.h"
#include "items/FileWriter.h"
#include "items/RunOutput.h"
#include "report/Report.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSessionManager>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

const TFileDialogOptions StructureFileDialog{QStringLiteral("Strandwise Data (*.stw);;All files (*)"),
                                             QStringLiteral("stw"), QString()};

// The text control that has the keyboard focus, as the editing commands see it.
struct TFocusedText {
    QLineEdit* Line = nullptr;
    QPlainTextEdit* Plain = nullptr;
    QTextEdit* Rich = nullptr;
    bool Found() const { return Line || Plain || Rich; }
};

TFocusedText FocusedText() {
    QWidget* focus = QApplication::focusWidget();
    return TFocusedText{qobject_cast<QLineEdit*>(focus), qobject_cast<QPlainTextEdit*>(focus),
                        qobject_cast<QTextEdit*>(focus)};
}

// Runs one editing operation on whichever kind of text control has the focus.
template <class TOperation> bool OnFocusedText(TOperation operation) {
    TFocusedText text = FocusedText();
    if (text.Line) operation(*text.Line);
    if (text.Plain) operation(*text.Plain);
    if (text.Rich) operation(*text.Rich);
    return text.Found();
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The text of "View active items": the class of every item still in the run, one a line.
std::string ActiveItemsList(const TRunEngine& engine) {
    if (!engine.Running || !engine.ActiveItems) return "Not running!";
    std::string text;
    for (const TBaseItem* item : *engine.ActiveItems)
        text += std::string(item->ClassName()) + '\n';
    return text;
}

} // namespace

TMainWin::TMainWin(const TItemRegistry& registry, std::unique_ptr<TAsker> asker)
    : FStructure(registry), FAsker(asker ? std::move(asker) : std::make_unique<TMessageBoxAsker>(this)) {
    FEditor = std::make_unique<TItemEditor>(FStructure, *FAsker);
    ScrollBox1 = new TWorkspace(FStructure, *FEditor, *FAsker, this);
    setCentralWidget(ScrollBox1);
    FHost = std::make_unique<TWindowHost>(*FAsker, *ScrollBox1);
    FHost->OnStatusText = [this](TStatusPanel panel, const std::string& text) {
        FPanels[static_cast<int>(panel)]->setText(ToQ(text));
    };
    FHost->OnRunningChanged = [this](bool running) { RunningChanged(running); };
    FHost->OnPausedChanged = [this](bool paused) { PausedChanged(paused); };
    FHost->OnReadProgress = [this](const TBaseItem* item, const TReadFigure* figure) {
        ShowReadProgress(item, figure);
    };
    FStructure.Engine().Host = FHost.get();
    FStructure.Clipboard = &FClipboard;
    // The cords tell what passed along their links.
    FStructure.Engine().RecordLinks = true;
    FPreview = std::make_unique<TLivePreview>(FStructure);
    FPreview->OnStatus = [this](const std::string& text) {
        lblPreview->setText(ToQ(text));
        lblPreview->setVisible(!text.empty());
    };
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    CreateActions();
    CreateMenus();
    CreateStatusBar();
    FModifiedMark = std::make_unique<TModifiedMark>(FStructure, *this);
    SetFileName(std::string());
    CreateSettings();
    FillAddMenus();
    connect(ScrollBox1, &TWorkspace::ItemsChanged, this, [this] { UpdateSaveActions(); });
    connect(FEditor.get(), &TItemEditor::DeleteQueued, this,
            [this] { QTimer::singleShot(0, this, [this] { FlushDeleteQueue(); }); });
    connect(ScrollBox1, &TWorkspace::PopupRequested, this, [this](QPoint at) {
        FPopupAt = ScrollBox1->NewItemPos;
        PopupMenu1->popup(at);
    });
    connect(FEditor.get(), &TItemEditor::StepsChanged, this, [this] { UpdateUndoActions(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateUndoActions(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction() && !ConfirmSave()) manager.cancel();
    });
    UpdateUndoActions();
    resize(900, 650);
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
    delete ScrollBox1;
    FStructure.Engine().Host = nullptr;
}

QAction* TMainWin::MakeAction(const char* caption, const char* hint, TPicture16 picture,
                              const QList<QKeySequence>& keys, const std::function<void()>& handler) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setStatusTip(QString::fromUtf8(hint));
    action->setToolTip(QString::fromUtf8(hint));
    action->setIcon(Picture16(picture));
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, handler, action] {
        Guarded(*FAsker, handler, action->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    });
    return action;
}

void TMainWin::AddSecondaryShortcuts(QAction* action, const QList<QKeySequence>& keys) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    }
}

void TMainWin::CreateActions() {
    using K = QKeySequence;
    aNew = MakeAction("New", "Start a new structure", TPicture16::NewSheet, {K(QStringLiteral("Ctrl+N"))},
                      [this] { aNewExecute(); });
    aOpen = MakeAction("Open...", "Load a structure from file", TPicture16::Open,
                       {K(QStringLiteral("Ctrl+O"))}, [this] { aOpenExecute(); });
    aSaveAs = MakeAction("Save as...", "Save this structure to a different file", TPicture16::None, {},
                         [this] { aSaveAsExecute(); });
    aSave = MakeAction("Save", "Save this structure to file", TPicture16::Save, {K(QStringLiteral("Ctrl+S"))},
                       [this] { aSaveExecute(); });
    aRun = MakeAction("Run", "Execute this structure", TPicture16::Run, {K(QStringLiteral("Ctrl+R"))},
                      [this] { Run(); });
    aSettings =
        MakeAction("Settings...", "Change preferences", TPicture16::None, {}, [this] { aSettingsExecute(); });
    aExit = MakeAction("Exit", "Close this application", TPicture16::None, {}, [this] { close(); });
    CreateRunActions();
    CreateRecentEntries();
    CreateEditActions();
    aViewActiveItems =
        MakeAction("View active items", "Show the items that still take part in the run", TPicture16::None,
                   {}, [this] { FAsker->Information(ToQ(ActiveItemsList(FStructure.Engine()))); });
    aSleep100 = MakeAction("Sleep 100", "Pause 100 milliseconds after every item of a run", TPicture16::None,
                           {}, [this] { FHost->Sleep100 = aSleep100->isChecked(); });
    aSleep100->setCheckable(true);
    aAddAll =
        MakeAction("Add all", "Add one item of every kind", TPicture16::None, {}, [this] { AddAllClick(); });
    aLivePreview = MakeAction("Live preview", "Run the structure again after every edit", TPicture16::None,
                              {}, [this] { aLivePreviewExecute(); });
    aLivePreview->setCheckable(true);
}

void TMainWin::CreateEditActions() {
    using K = QKeySequence;
    // The focused text control undoes its own typing; otherwise the structure's steps are undone.
    aEditUndo = MakeAction("Undo", "Undo changes", TPicture16::Undo, {K(QStringLiteral("Ctrl+Z"))}, [this] {
        if (!OnFocusedText([](auto& t) { t.undo(); })) FEditor->Undo();
    });
    aEditRedo = MakeAction("Redo", "Redo changes", TPicture16::Redo,
                           {K(QStringLiteral("Ctrl+Y")), K(QStringLiteral("Ctrl+Shift+Z"))}, [this] {
                               if (!OnFocusedText([](auto& t) { t.redo(); })) FEditor->Redo();
                           });
    aEditCopy = MakeAction("Copy", "Copy selected items to clipboard", TPicture16::Copy, {}, [this] {
        if (!OnFocusedText([](auto& t) { t.copy(); })) CopyItems();
    });
    aEditCut = MakeAction("Cut", "Cut selected items to clipboard", TPicture16::Cut, {}, [this] {
        if (!OnFocusedText([](auto& t) { t.cut(); })) CutItems();
    });
    aEditPaste = MakeAction("Paste", "Paste selected items to clipboard", TPicture16::Paste, {}, [this] {
        if (!OnFocusedText([](auto& t) { t.paste(); })) PasteItems(std::nullopt);
    });
    aEditDuplicate = MakeAction("Duplicate", "Duplicate the selected items", TPicture16::None,
                                {K(QStringLiteral("Ctrl+D"))}, [this] {
                                    if (!FocusedText().Found()) DuplicateItems();
                                });
    // Secondary shortcuts: they work, but the menu shows none.
    AddSecondaryShortcuts(aEditCopy, {K(QStringLiteral("Ctrl+C")), K(QStringLiteral("Ctrl+Ins"))});
    AddSecondaryShortcuts(aEditCut, {K(QStringLiteral("Ctrl+X")), K(QStringLiteral("Ctrl+Del"))});
    AddSecondaryShortcuts(aEditPaste, {K(QStringLiteral("Ctrl+V")), K(QStringLiteral("Shift+Ins"))});
    aEditDelete = MakeAction("Delete", "Delete selected items", TPicture16::Delete, {},
                             [this] { ScrollBox1->DeleteSelected(); });
    aEditSelectAll = MakeAction("Select all", "Select all items", TPicture16::None, {}, [this] {
        if (!OnFocusedText([](auto& t) { t.selectAll(); })) ScrollBox1->SelectAllItems();
    });
}

void TMainWin::CreateRunActions() {
    using K = QKeySequence;
    aPause = MakeAction("Pause", "Pause the run after the current pass, or let it go on", TPicture16::Pause,
                        {K(Qt::Key_F6)}, [this] { PauseOrResume(); });
    aPause->setEnabled(false);
    aStep =
        MakeAction("Step", "Run one pass, then pause", TPicture16::Step, {K(Qt::Key_F8)}, [this] { Step(); });
}

void TMainWin::CreateMenus() {
    mmFile = menuBar()->addMenu(QStringLiteral("&File"));
    mmFile->addActions({aNew, aOpen, aSaveAs, aSave});
    mmFile->addSeparator();
    mmFile->addAction(aRun);
    mmFile->addSeparator();
    mmFile->addAction(aSettings);
    mmFile->addSeparator();
    for (QAction* entry : miRecentFile)
        mmFile->addAction(entry);
    mmFile->addSeparator();
    mmFile->addAction(aExit);
    mmEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mmEdit->addActions({aEditUndo, aEditRedo});
    mmEdit->addSeparator();
    mmEdit->addActions({aEditCut, aEditCopy, aEditPaste, aEditDuplicate, aEditSelectAll});
    mmEdit->addSeparator();
    mmEdit->addAction(aEditDelete);
    CreateRunMenu();
    mmAdd = menuBar()->addMenu(QStringLiteral("&Add"));
    connect(mmAdd, &QMenu::aboutToShow, this, [this] { mmAddClick(); });
    mmView = menuBar()->addMenu(QStringLiteral("&View"));
    mmView->addAction(aLivePreview);
    mmDebug = menuBar()->addMenu(QStringLiteral("&Debug"));
    mmDebug->addActions({aViewActiveItems, aSleep100, aAddAll});
    mmDebug->menuAction()->setVisible(false);
    PopupMenu1 = new QMenu(this);
    mpAdd = PopupMenu1->addMenu(QStringLiteral("Add"));
    mpPaste = PopupMenu1->addAction(QStringLiteral("Paste"));
    mpPaste->setStatusTip(QStringLiteral("Paste the items on the clipboard here"));
    connect(mpPaste, &QAction::triggered, this,
            [this] { Guarded(*FAsker, [this] { PasteItems(FPopupAt); }); });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(aRun);
}

void TMainWin::CreateRunMenu() {
    mmRun = menuBar()->addMenu(QStringLiteral("&Run"));
    mmRun->addActions({aRun, aPause, aStep});
}

void TMainWin::FillAddMenus() {
    for (const TAddMenuCategory& category : BuildAddMenu(FStructure.Registry())) {
        for (QMenu* parent : {mpAdd, mmAdd}) {
            QMenu* submenu = parent->addMenu(ToQ(category.Caption));
            submenu->menuAction()->setStatusTip(ToQ(category.Description));
            for (const TAddMenuEntry& entry : category.Entries) {
                if (entry.IsSeparator()) {
                    submenu->addSeparator();
                    continue;
                }
                const TItemClass* kind = entry.Class;
                QAction* action = submenu->addAction(ToQ(kind->Caption));
                action->setStatusTip(ToQ(kind->Description));
                connect(action, &QAction::triggered, this,
                        [this, kind] { Guarded(*FAsker, [&] { ItemClassNewClick(*kind); }); });
            }
        }
    }
    // The quick-add field: at the pointer from the workspace's menu, at the cascade's place from the
    // main menu.
    for (QMenu* parent : {mpAdd, mmAdd}) {
        parent->addSeparator();
        QAction* quick = parent->addAction(QStringLiteral("Add..."));
        quick->setObjectName(parent == mpAdd ? QStringLiteral("mpQuickAdd") : QStringLiteral("mmQuickAdd"));
        quick->setStatusTip(QStringLiteral("Find a kind of item by its name and add it"));
        connect(quick, &QAction::triggered, this, [this] {
            const TPoint at = ScrollBox1->NewItemPos;
            ScrollBox1->OpenQuickAdd(QString(), ScrollBox1->Canvas()->mapToGlobal(QPoint(at.X, at.Y)), at);
        });
    }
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

QString TMainWin::StatusText(TStatusPanel panel) const {
    return FPanels[static_cast<int>(panel)]->text();
}

QString TMainWin::PreviewText() const {
    return lblPreview->text();
}

// --- file commands ---------------------------------------------------------------------------

void TMainWin::SetFileName(const std::string& fileName) {
    FFileName = fileName;
    setWindowTitle(ToQ(WindowCaption(fileName)) + QStringLiteral("[*]"));
    if (!fileName.empty()) AddToRecentFiles(fileName);
}

QString TMainWin::Caption() const {
    QString caption = windowTitle();
    return caption.replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
}

bool TMainWin::ConfirmSave() {
    if (FEditor->Refused()) return false;
    if (FStructure.Items.empty() || !FStructure.Modified()) return true;
    switch (FAsker->AskYesNoCancel(QStringLiteral("Do you want to save changes first?"))) {
    case TAsker::TAnswer::Cancel: return false;
    case TAsker::TAnswer::No: return true;
    case TAsker::TAnswer::Yes: break;
    }
    std::string target = FFileName;
    if (target.empty()) {
        const QString chosen = FAsker->SaveFileName(StructureFileDialog, ToQ(FFileName));
        if (chosen.isEmpty()) return false;
        target = LocalPath(chosen);
    }
    try {
        SaveTo(target);
    } catch (const std::exception& e) {
        FAsker->Error(ToQ(e.what()));
        return false;
    }
    return true;
}

void TMainWin::aNewExecute() {
    if (!ConfirmSave()) return;
    FStructure.ClearStructure();
    FEditor->ClearSteps();
    SetFileName(std::string());
    FStructure.SetModified(false);
    // An empty workspace starts at its origin.
    ScrollBox1->SetScrollPos(QPoint(0, 0));
    ScrollBox1->UpdateCanvasSize();
}

void TMainWin::aOpenExecute() {
    if (!ConfirmSave()) return;
    const QString chosen = FAsker->OpenFileName(StructureFileDialog, ToQ(FFileName));
    if (!chosen.isEmpty()) OpenFile(LocalPath(chosen));
}

// A load that fails leaves the structure, its file name and the caption as they were; the file
// joins the recent files either way (SetFileName adds a loaded one).
bool TMainWin::OpenFile(const std::string& fileName) {
    TLoadResult result;
    Guarded(*FAsker, [&] { result = LoadStructure(FStructure, fileName); });
    if (!result.Loaded) {
        if (!result.Reason.empty()) {
            FAsker->Error(ToQ(LoadFailedText(result)));
            FHost->SetStatusText(TStatusPanel::Message, LoadSummary(result));
        }
        AddToRecentFiles(fileName);
        return false;
    }
    FHost->SetStatusText(TStatusPanel::Message, LoadSummary(result));
    FEditor->ClearSteps();
    SetFileName(fileName);
    ApplyScroll();
    return true;
}

void TMainWin::ApplyScroll() {
    ScrollBox1->UpdateCanvasSize();
    ScrollBox1->SetScrollPos(QPoint(FStructure.ScrollX, FStructure.ScrollY));
}

void TMainWin::aSaveExecute() {
    if (FFileName.empty())
        aSaveAsExecute();
    else
        SaveTo(FFileName);
}

void TMainWin::aSaveAsExecute() {
    const QString chosen = FAsker->SaveFileName(StructureFileDialog, ToQ(FFileName));
    if (chosen.isEmpty()) return;
    SaveTo(LocalPath(chosen));
}

// The name becomes the structure's only once the file is written, so a failed save leaves both
// the old file and the old name.
void TMainWin::SaveTo(const std::string& fileName) {
    const QPoint scroll = ScrollBox1->ScrollPos();
    FStructure.ScrollX = scroll.x();
    FStructure.ScrollY = scroll.y();
    const TSaveResult saved = SaveStructure(FStructure, fileName);
    FHost->SetStatusText(TStatusPanel::Message, SaveSummary(saved));
    FEditor->MarkSaved();
    SetFileName(fileName);
}

void TMainWin::UpdateSaveActions() {
    const bool any = !FStructure.Items.empty();
    aSave->setEnabled(any);
    aSaveAs->setEnabled(any);
}

// --- adding items ----------------------------------------------------------------------------

void TMainWin::mmAddClick() {
    const TPoint next = NextCascadePos(FCascadePos);
    const QPoint scroll = ScrollBox1->ScrollPos();
    ScrollBox1->NewItemPos = TPoint{next.X + scroll.x(), next.Y + scroll.y()};
}

void TMainWin::ItemClassNewClick(const TItemClass& kind) {
    FEditor->AddItem(kind, ScrollBox1->NewItemPos);
}

void TMainWin::AddAllClick() {
    std::vector<const TItemClass*> kinds;
    const TItemRegistry& registry = FStructure.Registry();
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : registry.Category(category))
            kinds.push_back(&kind);
    FEditor->AddItems(kinds, ScrollBox1->NewItemPos);
}

void TMainWin::FlushDeleteQueue() {
    FEditor->FlushDeletes();
}

// --- items on the clipboard ------------------------------------------------------------------

void TMainWin::CopyItems() {
    if (FStructure.Selection().empty()) return;
    PutFragmentOnClipboard(FEditor->Fragment(FStructure.Selection()));
}

void TMainWin::CutItems() {
    if (FStructure.Selection().empty()) return;
    const std::string fragment = FEditor->CutItems(FStructure.Selection());
    if (!fragment.empty()) PutFragmentOnClipboard(fragment);
}

void TMainWin::PasteItems(std::optional<TPoint> at) {
    const std::optional<std::string> fragment = FragmentFromClipboard();
    if (!fragment) return;
    const QRect visible(ScrollBox1->ScrollPos(), ScrollBox1->viewport()->size());
    // Beside where the items were copied, or at the visible top-left when that is out of view.
    auto place = [&](TPoint corner) {
        if (at) return *at;
        const TPoint beside{corner.X + 20, corner.Y + 20};
        return visible.contains(QPoint(beside.X, beside.Y)) ? beside : TPoint{visible.left(), visible.top()};
    };
    std::string message;
    ShowPasted(FEditor->Paste(*fragment, place, QStringLiteral("Paste"), &message), message);
}

void TMainWin::DuplicateItems() {
    if (FStructure.Selection().empty()) return;
    const std::string fragment = FEditor->Fragment(FStructure.Selection());
    std::string message;
    ShowPasted(FEditor->Paste(
                   fragment,
                   [](TPoint corner) {
                       return TPoint{corner.X + 20, corner.Y + 20};
                   },
                   QStringLiteral("Duplicate"), &message),
               message);
}

void TMainWin::ShowPasted(const std::vector<TBaseItem*>& items, const std::string& message) {
    if (!message.empty()) FHost->SetStatusText(TStatusPanel::Message, message);
    if (items.empty()) return;
    ScrollBox1->ClearSelection();
    for (TBaseItem* item : items)
        ScrollBox1->SelectItem(item, true);
    ScrollBox1->UpdateCanvasSize();
}

void TMainWin::UpdateUndoActions() {
    const bool text = FocusedText().Found();
    aEditUndo->setEnabled(text || FEditor->CanUndo());
    aEditRedo->setEnabled(text || FEditor->CanRedo());
    aEditUndo->setText(!text && FEditor->CanUndo() ? QStringLiteral("Undo ") + FEditor->UndoName()
                                                   : QStringLiteral("Undo"));
    aEditRedo->setText(!text && FEditor->CanRedo() ? QStringLiteral("Redo ") + FEditor->RedoName()
                                                   : QStringLiteral("Redo"));
}

// --- running ---------------------------------------------------------------------------------

void TMainWin::Run() {
    if (FStructure.Engine().Running) {
        FStructure.Engine().RunExecute();
        return;
    }
    KeepRunResult(FStructure.Engine().RunExecute());
}

void TMainWin::PauseOrResume() {
    FStructure.Engine().PauseExecute();
}

void TMainWin::Step() {
    if (FStructure.Engine().Running) {
        FStructure.Engine().StepExecute();
        return;
    }
    KeepRunResult(FStructure.Engine().StepExecute());
}

void TMainWin::KeepRunResult(const TRunResult& result) {
    FLastRun = result;
    QTimer::singleShot(0, this, [this] { FlushDeleteQueue(); });
    if (FCloseWithoutAsking && !FRunAndQuit) QTimer::singleShot(0, this, [this] { close(); });
}

void TMainWin::RunningChanged(bool running) {
    aRun->setText(running ? QStringLiteral("Stop") : QStringLiteral("Run"));
    // A cord that carried nothing shows it once the run is over.
    ScrollBox1->Canvas()->update();
    if (running)
        FPreview->OwnRunStarting();
    else
        FPreview->OwnRunEnded();
    aPause->setEnabled(running);
}

void TMainWin::PausedChanged(bool paused) {
    aPause->setText(paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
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
    aLivePreview->setChecked(FSettings.LivePreview);
    FPreview->SetEnabled(FSettings.LivePreview);
}

// Preferences are no part of the structure: nothing here passes the editor or marks a change.
void TMainWin::aSettingsExecute() {
    if (SettingsWin->Execute(FSettings)) ApplySettings();
}

// The switch applies at once; a store that cannot be written is reported, and the switch stays
// as the user set it for this session.
void TMainWin::aLivePreviewExecute() {
    FSettings.LivePreview = aLivePreview->isChecked();
    FPreview->SetEnabled(FSettings.LivePreview);
    FSettings.Save();
}

// --- recent files ----------------------------------------------------------------------------

void TMainWin::CreateRecentEntries() {
    for (int n = 0; n < RecentFileCount; ++n) {
        auto* entry = new QAction(this);
        entry->setObjectName(QStringLiteral("miRecentFile%1").arg(n + 1));
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this,
                [this, entry] { Guarded(*FAsker, [&] { RecentFileClick(entry); }); });
        miRecentFile[n] = entry;
    }
}

void TMainWin::AddToRecentFiles(const std::string& fileName) {
    AddRecentFile(QFile::decodeName(QByteArray::fromStdString(fileName)));
    RefreshRecentMenu();
}

// An entry shows its stored file; a missing or empty one is hidden. The file itself rides with the
// entry, since its caption doubles every "&".
void TMainWin::RefreshRecentMenu() {
    const TStoredRecentFiles files = StoredRecentFiles();
    for (int n = 0; n < RecentFileCount; ++n) {
        QAction* entry = miRecentFile[n];
        entry->setVisible(files[n] && !files[n]->isEmpty());
        if (!files[n]) continue;
        entry->setText(RecentFileCaption(n + 1, *files[n]));
        entry->setData(*files[n]);
    }
}

void TMainWin::RecentFileClick(QAction* entry) {
    if (!ConfirmSave()) return;
    OpenFile(LocalPath(entry->data().toString()));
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
    UpdateSaveActions();
    HandleCommandLine(FArguments);
    RefreshRecentMenu();
}

void TMainWin::closeEvent(QCloseEvent* event) {
    const bool mayClose = FCloseWithoutAsking ? !FStructure.Engine().Running : ConfirmSave();
    if (!mayClose) {
        event->ignore();
        return;
    }
    FStructure.ClearStructure();
    event->accept();
}

void TMainWin::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainWin::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    OpenDropped(event->mimeData()->urls());
}

void TMainWin::OpenDropped(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.first().isLocalFile() || !ConfirmSave()) return;
    OpenFile(LocalPath(urls.first().toLocalFile()));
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
        Run();
    else
        close();
}

int TMainWin::RunAndQuit() {
    FRunAndQuit = true;
    if (!FCommandLineLoaded) return 2;
    Run();
    const std::string failure =
        WriteStandardOutput([this](TFileWriter& out) { WriteViewerTexts(FStructure, out); });
    for (const std::string& error : FLastRun.ItemErrors)
        std::fprintf(stderr, "%s\n", error.c_str());
    std::fprintf(stderr, "%s\n", RunClosingLine(FLastRun).c_str());
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    return ExitStatusOf(FLastRun.Outcome);
}
