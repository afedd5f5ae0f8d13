/*
 * Routes the editing commands between a focused text control and the structure. Undo, Redo, Copy,
 * Cut, Paste and Select all try OnFocusedText first and turn to the structure only when it finds
 * no control. Copied items travel as fragment strings: the editor makes them from the selection,
 * and pasting or duplicating hands them back with a function that picks the position. The
 * constructor must make the actions before it calls UpdateUndoActions, which uses two of them.
 */
#include "EditCommands.h"

#include "ItemClipboard.h"
#include "ItemEditor.h"
#include "WindowHost.h"
#include "Workspace.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The text control that has the keyboard focus, as the editing commands see it.
struct TFocusedText {
    // At most one is set, since the three classes do not derive from one another; all stay null
    // when the focus is elsewhere or nowhere.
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
    // True even when the control had nothing to do, such as an undo with no typing to take back,
    // so a command does not fall through to the structure while a text control has the focus.
    return text.Found();
}

} // namespace

TEditCommands::TEditCommands(const TCommandSite& site) : FSite(site) {
    CreateUndoActions();
    CreateClipboardActions();
    CreateSelectionActions();
    connect(&FSite.Editor, &TItemEditor::StepsChanged, this, [this] { UpdateUndoActions(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateUndoActions(); });
    UpdateUndoActions();
}

void TEditCommands::CreateUndoActions() {
    aEditUndo = MakeAction(FSite, {"aEditUndo", "Undo", "Undo changes", TPicture16::Undo, {Key("Ctrl+Z")}},
                           [this] { Undo(); });
    aEditRedo = MakeAction(
        FSite, {"aEditRedo", "Redo", "Redo changes", TPicture16::Redo, {Key("Ctrl+Y"), Key("Ctrl+Shift+Z")}},
        [this] { Redo(); });
}

void TEditCommands::CreateClipboardActions() {
    // The desktop's standard keys, the first shown in the menu; a focused text control takes them
    // first (it accepts their shortcut override), so its own editing keys keep working.
    aEditCopy = MakeAction(FSite,
                           {"aEditCopy", "Copy", "Copy selected items to clipboard", TPicture16::Copy,
                            StandardKeys(QKeySequence::Copy, {Key("Ctrl+Ins")})},
                           [this] { Copy(); });
    aEditCut = MakeAction(FSite,
                          {"aEditCut", "Cut", "Cut selected items to clipboard", TPicture16::Cut,
                           StandardKeys(QKeySequence::Cut, {Key("Ctrl+Del")})},
                          [this] { Cut(); });
    aEditPaste = MakeAction(FSite,
                            {"aEditPaste", "Paste", "Paste selected items to clipboard", TPicture16::Paste,
                             StandardKeys(QKeySequence::Paste, {Key("Shift+Ins")})},
                            [this] { Paste(); });
    aEditDuplicate = MakeAction(
        FSite,
        {"aEditDuplicate", "Duplicate", "Duplicate the selected items", TPicture16::None, {Key("Ctrl+D")}},
        [this] { Duplicate(); });
}

void TEditCommands::CreateSelectionActions() {
    // No text control is looked for here: once triggered, Delete acts on the selected items.
    aEditDelete = MakeAction(FSite,
                             {"aEditDelete", "Delete", "Delete selected items", TPicture16::Delete,
                              StandardKeys(QKeySequence::Delete, {Key("Del")})},
                             [this] { FSite.Space.DeleteSelected(); });
    aEditSelectAll = MakeAction(FSite,
                                {"aEditSelectAll", "Select all", "Select all items", TPicture16::None,
                                 StandardKeys(QKeySequence::SelectAll, {Key("Ctrl+A")})},
                                [this] { SelectAll(); });
}

// The focused text control undoes its own typing; otherwise the structure's steps are undone.
void TEditCommands::Undo() {
    if (!OnFocusedText([](auto& t) { t.undo(); })) FSite.Editor.Undo();
}

void TEditCommands::Redo() {
    if (!OnFocusedText([](auto& t) { t.redo(); })) FSite.Editor.Redo();
}

void TEditCommands::Copy() {
    if (!OnFocusedText([](auto& t) { t.copy(); })) CopyItems();
}

void TEditCommands::Cut() {
    if (!OnFocusedText([](auto& t) { t.cut(); })) CutItems();
}

void TEditCommands::Paste() {
    if (!OnFocusedText([](auto& t) { t.paste(); })) PasteItems(std::nullopt);
}

void TEditCommands::Duplicate() {
    // The text controls have no duplicate operation, so with one focused nothing happens, and the
    // items are not touched either.
    if (!FocusedText().Found()) DuplicateItems();
}

void TEditCommands::SelectAll() {
    if (!OnFocusedText([](auto& t) { t.selectAll(); })) FSite.Space.SelectAllItems();
}

void TEditCommands::CopyItems() {
    // An empty selection leaves the clipboard's contents as they were.
    if (FSite.Structure.Selection().empty()) return;
    PutFragmentOnClipboard(FSite.Editor.Fragment(FSite.Structure.Selection()));
}

void TEditCommands::CutItems() {
    if (FSite.Structure.Selection().empty()) return;
    const std::string fragment = FSite.Editor.CutItems(FSite.Structure.Selection());
    // With an empty fragment there is nothing to hand over, and writing it would replace what the
    // clipboard holds.
    if (!fragment.empty()) PutFragmentOnClipboard(fragment);
}

void TEditCommands::PasteItems(std::optional<TPoint> at) {
    const std::optional<std::string> fragment = FragmentFromClipboard();
    if (!fragment) return;
    const QRect visible(FSite.Space.ScrollPos(), FSite.Space.viewport()->size());
    // Beside where the items were copied, or at the visible top-left when that is out of view.
    auto place = [&](TPoint corner) {
        if (at) return *at;
        // Items copied from (100, 40) go to (120, 60). If the view has since been scrolled to
        // begin at (1000, 0), that point is outside it and they go to (1000, 0).
        const TPoint beside{corner.X + 20, corner.Y + 20};
        return visible.contains(QPoint(beside.X, beside.Y)) ? beside : TPoint{visible.left(), visible.top()};
    };
    std::string message;
    ShowPasted(FSite.Editor.Paste(*fragment, place, QStringLiteral("Paste"), &message), message);
}

void TEditCommands::DuplicateItems() {
    if (FSite.Structure.Selection().empty()) return;
    const std::string fragment = FSite.Editor.Fragment(FSite.Structure.Selection());
    // Duplicate leaves the clipboard alone and does not check the view. As ShowPasted selects the
    // copies, repeating it steps on: (100, 40), (120, 60), (140, 80).
    auto beside = [](TPoint corner) { return TPoint{corner.X + 20, corner.Y + 20}; };
    std::string message;
    ShowPasted(FSite.Editor.Paste(fragment, beside, QStringLiteral("Duplicate"), &message), message);
}

void TEditCommands::ShowPasted(const std::vector<TBaseItem*>& items, const std::string& message) {
    // Shown before the check for items, so a paste that gave none can still leave its message.
    if (!message.empty()) FSite.Host.SetStatusText(TStatusPanel::Message, message);
    if (items.empty()) return;
    FSite.Structure.SetSelection(items);
    FSite.Space.UpdateCanvasSize();
}

void TEditCommands::UpdateUndoActions() {
    const bool text = FocusedText().Found();
    // These two decide only the naming: a step is named when the command would reach the
    // structure, so a step called Paste gives "Undo Paste", but plain "Undo" while a text control
    // is focused.
    const bool undo = !text && FSite.Editor.CanUndo();
    const bool redo = !text && FSite.Editor.CanRedo();
    // With text focused both actions stay enabled, without asking the control about its own
    // history.
    aEditUndo->setEnabled(text || FSite.Editor.CanUndo());
    aEditRedo->setEnabled(text || FSite.Editor.CanRedo());
    aEditUndo->setText(undo ? QStringLiteral("Undo ") + FSite.Editor.UndoName() : QStringLiteral("Undo"));
    aEditRedo->setText(redo ? QStringLiteral("Redo ") + FSite.Editor.RedoName() : QStringLiteral("Redo"));
}
