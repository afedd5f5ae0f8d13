/*
 * Keeps the structure, its file name, the caption and the recent files in step as files are
 * opened, saved or replaced. New, Open, dropped files and recent entries pass ConfirmSave first;
 * OpenFile itself does not ask, so its callers must. Saving runs through SaveTo, and a successful
 * load or save ends by giving SetFileName the name, which updates the caption and the recent list.
 * An empty FFileName means a structure without a file.
 */
#include "FileCommands.h"

#include "Guarded.h"
#include "ItemEditor.h"
#include "QtText.h"
#include "WindowHost.h"
#include "WindowTexts.h"
#include "Workspace.h"
#include "document/StructureFile.h"
#include "report/Report.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>

#include <exception>

namespace {

const TFileDialogOptions StructureFileDialog{QStringLiteral("Strandwise Data (*.stw);;All files (*)"),
                                             QStringLiteral("stw"), QString()};

} // namespace

TFileCommands::TFileCommands(const TCommandSite& site) : FSite(site) {
    aNew = MakeAction(FSite, {"aNew", "New", "Start a new structure", TPicture16::NewSheet, {Key("Ctrl+N")}},
                      [this] { New(); });
    aOpen = MakeAction(FSite,
                       {"aOpen", "Open...", "Load a structure from file", TPicture16::Open, {Key("Ctrl+O")}},
                       [this] { Open(); });
    aSaveAs = MakeAction(FSite,
                         {"aSaveAs",
                          "Save as...",
                          "Save this structure to a different file",
                          TPicture16::None,
                          {Key("Ctrl+Shift+S")}},
                         [this] { SaveAs(); });
    aSave =
        MakeAction(FSite, {"aSave", "Save", "Save this structure to file", TPicture16::Save, {Key("Ctrl+S")}},
                   [this] { Save(); });
    aExit = MakeAction(FSite, {"aExit", "Exit", "Close this application", TPicture16::None, {Key("Ctrl+Q")}},
                       [this] { FSite.Window.close(); });
    CreateRecentEntries();
    connect(&FSite.Space, &TWorkspace::ItemsChanged, this, [this] { UpdateSaveActions(); });
    SetFileName(std::string());
}

void TFileCommands::CreateRecentEntries() {
    // The entries are made once, hidden, and RefreshRecentMenu reuses them. Object names count
    // from 1 and the array from 0, so miRecentFile[0] is named miRecentFile1.
    for (int n = 0; n < RecentFileCount; ++n) {
        auto* entry = new QAction(&FSite.Window);
        entry->setObjectName(QStringLiteral("miRecentFile%1").arg(n + 1));
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this,
                [this, entry] { Guarded(FSite.Asker, [&] { RecentFileClick(entry); }); });
        miRecentFile[n] = entry;
    }
}

bool TFileCommands::ConfirmSave() {
    if (FSite.Editor.Refused()) return false;
    // An empty structure is not asked about, even when it is marked as modified.
    if (FSite.Structure.Items.empty() || !FSite.Structure.Modified()) return true;
    switch (FSite.Asker.AskYesNoCancel(QStringLiteral("Do you want to save changes first?"))) {
    case TAsker::TAnswer::Cancel: return false;
    case TAsker::TAnswer::No: return true;
    case TAsker::TAnswer::Yes: break;
    }
    std::string target = FFileName;
    if (target.empty()) {
        const QString chosen = FSite.Asker.SaveFileName(StructureFileDialog, ToQ(FFileName));
        if (chosen.isEmpty()) return false;
        target = LocalPath(chosen);
    }
    // Caught here so that the caller gets false: a save that failed must not let New or Open
    // discard the changes.
    try {
        SaveTo(target);
    } catch (const std::exception& e) {
        FSite.Asker.Error(ToQ(e.what()));
        return false;
    }
    return true;
}

void TFileCommands::New() {
    if (!ConfirmSave()) return;
    FSite.Structure.ClearStructure();
    FSite.Editor.ClearSteps();
    SetFileName(std::string());
    // Comes after the clearing, so that nothing done there can leave the empty structure marked as
    // changed.
    FSite.Structure.SetModified(false);
    // An empty workspace starts at its origin.
    FSite.Space.SetScrollPos(QPoint(0, 0));
    FSite.Space.UpdateCanvasSize();
    ClearRunTexts();
    FSite.Host.SetStatusText(TStatusPanel::Message, "");
}

// The figures of a run of a structure that is gone, and what else showed of it.
void TFileCommands::ClearRunTexts() {
    FSite.Host.SetStatusText(TStatusPanel::Passes, "");
    FSite.Host.SetStatusText(TStatusPanel::Seconds, "");
    // The callback is optional, and calling an empty std::function would throw.
    if (OnStructureReplaced) OnStructureReplaced();
}

void TFileCommands::Open() {
    // Answering No discards nothing yet: closing the file dialog without a choice still keeps the
    // structure and its changes.
    if (!ConfirmSave()) return;
    const QString chosen = FSite.Asker.OpenFileName(StructureFileDialog, ToQ(FFileName));
    if (!chosen.isEmpty()) OpenFile(LocalPath(chosen));
}

// A load that fails leaves the structure, its file name and the caption as they were; the file
// joins the recent files either way (SetFileName adds a loaded one).
bool TFileCommands::OpenFile(const std::string& fileName) {
    TLoadResult result;
    // The result is declared outside the guarded call so that it can be read afterwards. If
    // LoadStructure throws, the assignment is skipped and the result stays as it was made.
    Guarded(FSite.Asker, [&] { result = LoadStructure(FSite.Structure, fileName); });
    if (!result.Loaded) {
        if (!result.Reason.empty()) {
            FSite.Asker.Error(ToQ(LoadFailedText(result)));
            FSite.Host.SetStatusText(TStatusPanel::Message, LoadSummary(result));
        }
        AddToRecentFiles(fileName);
        return false;
    }
    // From here the old structure is gone, and its run figures and steps go with it. A failed load
    // has returned above and keeps them.
    ClearRunTexts();
    FSite.Host.SetStatusText(TStatusPanel::Message, LoadSummary(result));
    FSite.Editor.ClearSteps();
    SetFileName(fileName);
    ApplyScroll();
    return true;
}

void TFileCommands::OpenDropped(const QList<QUrl>& urls) {
    // Only the first address counts: if it is not a local file, a local one after it is not
    // opened. The question comes last, so it is asked only when there is a file to open.
    if (urls.isEmpty() || !urls.first().isLocalFile() || !ConfirmSave()) return;
    OpenFile(LocalPath(urls.first().toLocalFile()));
}

void TFileCommands::ApplyScroll() {
    // The canvas is sized first, so that the stored position is applied to the new structure's
    // extent.
    FSite.Space.UpdateCanvasSize();
    FSite.Space.SetScrollPos(QPoint(FSite.Structure.ScrollX, FSite.Structure.ScrollY));
}

void TFileCommands::Save() {
    if (FFileName.empty())
        SaveAs();
    else
        SaveTo(FFileName);
}

void TFileCommands::SaveAs() {
    const QString chosen = FSite.Asker.SaveFileName(StructureFileDialog, ToQ(FFileName));
    if (chosen.isEmpty()) return;
    SaveTo(LocalPath(chosen));
}

// The name becomes the structure's only once the file is written, so a failed save leaves both
// the old file and the old name.
void TFileCommands::SaveTo(const std::string& fileName) {
    // Stored before the write; ApplyScroll takes the position from the same two fields after a
    // load.
    const QPoint scroll = FSite.Space.ScrollPos();
    FSite.Structure.ScrollX = scroll.x();
    FSite.Structure.ScrollY = scroll.y();
    const TSaveResult saved = SaveStructure(FSite.Structure, fileName);
    FSite.Host.SetStatusText(TStatusPanel::Message, SaveSummary(saved));
    // Reached only when SaveStructure has returned, so an exception from it skips this mark as
    // well as the new name.
    FSite.Editor.MarkSaved();
    SetFileName(fileName);
}

// The "[*]" placeholder is where the window shows its mark of unsaved changes.
void TFileCommands::SetFileName(const std::string& fileName) {
    FFileName = fileName;
    FSite.Window.setWindowTitle(ToQ(WindowCaption(fileName)) + QStringLiteral("[*]"));
    if (!fileName.empty()) AddToRecentFiles(fileName);
}

void TFileCommands::ShowCurrent() {
    UpdateSaveActions();
    RefreshRecentMenu();
}

void TFileCommands::UpdateSaveActions() {
    const bool any = !FSite.Structure.Items.empty();
    // Both depend on there being items, not on unsaved changes, so an unchanged structure can be
    // saved again.
    aSave->setEnabled(any);
    aSaveAs->setEnabled(any);
}

void TFileCommands::AddToRecentFiles(const std::string& fileName) {
    // The name is held as the file system's bytes and is decoded to text for the store.
    AddRecentFile(QFile::decodeName(QByteArray::fromStdString(fileName)));
    RefreshRecentMenu();
}

// An entry shows its stored file; a missing or empty one is hidden. The file itself rides with the
// entry, since its caption doubles every "&".
void TFileCommands::RefreshRecentMenu() {
    const TStoredRecentFiles files = StoredRecentFiles();
    for (int n = 0; n < RecentFileCount; ++n) {
        QAction* entry = miRecentFile[n];
        entry->setVisible(files[n] && !files[n]->isEmpty());
        // An absent file has no text to show; the hidden entry keeps its old caption and data.
        if (!files[n]) continue;
        entry->setText(RecentFileCaption(n + 1, *files[n]));
        entry->setData(*files[n]);
    }
}

void TFileCommands::RecentFileClick(QAction* entry) {
    if (!ConfirmSave()) return;
    OpenFile(LocalPath(entry->data().toString()));
}
