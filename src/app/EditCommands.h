#pragma once

#include "CommandSite.h"
#include "framework/Geometry.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

class QAction;
class TBaseItem;

// The Edit menu's commands. Undo, Redo, Cut, Copy, Paste and Select all act on the text control
// that has the focus, if any; otherwise on the structure: its steps, its selected items, and the
// fragments of items on the clipboard.
class TEditCommands : public QObject {
public:
    explicit TEditCommands(const TCommandSite& site);

    // Pastes the items on the clipboard at a workspace point, or, with none, beside where they
    // were copied.
    void PasteItems(std::optional<TPoint> at);

    QAction *aEditUndo, *aEditRedo, *aEditCut, *aEditCopy, *aEditPaste, *aEditDuplicate, *aEditDelete,
        *aEditSelectAll;

private:
    void CreateUndoActions();
    void CreateClipboardActions();
    void CreateSelectionActions();
    void Undo();
    void Redo();
    void Copy();
    void Cut();
    void Paste();
    void Duplicate();
    void SelectAll();
    void CopyItems();
    void CutItems();
    void DuplicateItems();
    void ShowPasted(const std::vector<TBaseItem*>& items, const std::string& message);
    // Undo and Redo name the step they would take back, or act on the focused text control.
    void UpdateUndoActions();

    const TCommandSite FSite;
};
