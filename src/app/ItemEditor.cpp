/*
 * Turns edits of a structure into named steps that can be undone and redone. An edit calls Step
 * before it changes anything, which begins a history step or joins the open one; single edits
 * close it with EndStep, while typing, moves and resizes leave it open for the next change from
 * the same source. Deletes are only queued, and their step stays open until FlushDeletes has
 * removed the items. StepsChanged goes out whenever the steps may have changed.
 */
#include "ItemEditor.h"

#include "report/Report.h"

#include "Asker.h"
#include "QtText.h"
#include "document/StructureFile.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/PortListItem.h"
#include "xml/Errors.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {

const char DeleteRefusal[] = "Can't delete items while expression is running, please stop first.";

// The items of a list in the structure's order, each once.
std::vector<TBaseItem*> InItemsOrder(const TStructure& structure, const std::vector<TBaseItem*>& items) {
    std::vector<TBaseItem*> ordered;
    for (TBaseItem* item : structure.Items)
        if (std::find(items.begin(), items.end(), item) != items.end()) ordered.push_back(item);
    return ordered;
}

// Links the first free output of from that may reach a free input of to; false when none may.
bool LinkFirstFree(TBaseItem& from, TBaseItem& to) {
    for (const auto& output : from.Ports()) {
        // Outputs are tried in port order, each against all inputs before the next output gets its
        // turn, and AcceptsDrop has the last word on a pair.
        if (output->IsLinked() || !output->IsOutputSide()) continue;
        for (const auto& input : to.Ports())
            if (!input->IsLinked() && input->IsInputSide() && input->AcceptsDrop(output.get())) {
                input->Drop(output.get());
                return true;
            }
    }
    return false;
}

// The loader's reason on the one line of a status panel.
std::string PasteRefusal(std::string reason) {
    // Pairs go first, so that a line end of two characters becomes one space and not two; single
    // ones follow.
    for (size_t at; (at = reason.find("\r\n")) != std::string::npos;)
        reason.replace(at, 2, " ");
    std::replace(reason.begin(), reason.end(), '\r', ' ');
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    return "Cannot paste: " + reason;
}

} // namespace

TItemEditor::TItemEditor(TStructure& structure, TAsker& asker)
    : FStructure(structure), FAsker(asker), FHistory(structure) {
    // Typing joins one step until the focus moves elsewhere. A focus that moves in the middle of
    // an edit (a new item takes it) ends nothing.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (FHistory.Joining()) EndStep();
    });
}

TItemEditor::~TItemEditor() = default;

// Call this before the change itself. shape is true where items, ports or links come or go, and
// false for values, positions and sizes.
void TItemEditor::Step(const QString& name, const void* source, bool joins,
                       const std::vector<TBaseItem*>& touched, bool shape) {
    // A queued delete is a step of its own: it ends, its items gone, before the next begins.
    if (!FHistory.Joins(name.toStdString(), source, joins)) FlushDeletes();
    // A change that joins the open step leaves the count and the last name as they are.
    if (FHistory.Begin(name.toStdString(), source, joins, touched, shape)) {
        ++FStepCount;
        FLastStepName = name;
    }
    Q_EMIT StepsChanged();
}

void TItemEditor::EndStep() {
    // While a delete is pending its items are still in the structure, so its step must not end
    // here, for example when the focus moves; FlushDeletes ends it.
    if (FDeletePending || !FHistory.IsOpen()) return;
    FHistory.End();
    Q_EMIT StepsChanged();
}

bool TItemEditor::Refused(const char* message) const {
    if (!FStructure.Engine().Running) return false;
    FAsker.Warning(QString::fromUtf8(message ? message : RunningRefusalText));
    return true;
}

void TItemEditor::EditValue(TBaseItem& item, const QObject* control, bool typing,
                            const std::function<void()>& apply) {
    Step(typing ? QStringLiteral("Typing") : QStringLiteral("Change"), control, typing, {&item}, false);
    apply();
}

TBaseItem* TItemEditor::AddItem(const TItemClass& kind, TPoint at) {
    if (Refused(nullptr)) return nullptr;
    Step(QStringLiteral("Add"), nullptr, false, {}, true);
    TBaseItem* item = FStructure.CreateItem(kind, at);
    EndStep();
    return item;
}

void TItemEditor::AddItems(const std::vector<const TItemClass*>& kinds, TPoint at) {
    if (Refused(nullptr)) return;
    // One step for the whole list, so a single undo takes back all of the items.
    Step(ToQ("Add " + Counted(kinds.size(), "item", "items")), nullptr, false, {}, true);
    for (const TItemClass* kind : kinds)
        FStructure.CreateItem(*kind, at);
    EndStep();
}

TBaseItem* TItemEditor::QuickAdd(const TItemClass& kind, TPoint at, TBaseItem* from, std::string* message) {
    if (Refused(nullptr)) return nullptr;
    Step(QStringLiteral("Add"), nullptr, false, {}, true);
    TBaseItem* item = FStructure.CreateItem(kind, at);
    // The link is tried before message is tested, so it is made even when the caller wants no
    // message. The new item stays when no link can be made.
    if (from && !LinkFirstFree(*from, *item) && message)
        *message = "Not linked: " + FStructure.ItemLabel(*from) + " has no free output that may link to " +
                   FStructure.ItemLabel(*item);
    EndStep();
    return item;
}

bool TItemEditor::DeleteItems(const std::vector<TBaseItem*>& items, const QString& question) {
    if (Refused(DeleteRefusal)) return false;
    if (VerifyDelete && !FAsker.Confirm(question)) return false;
    // The list may be the selection itself, which deleting changes.
    const std::vector<TBaseItem*> doomed = items;
    Step(ToQ("Delete " + Counted(doomed.size(), "item", "items")), nullptr, false, doomed, true);
    QueueDeletes(doomed);
    return true;
}

void TItemEditor::QueueDeletes(const std::vector<TBaseItem*>& items) {
    for (TBaseItem* item : items)
        FStructure.QueueDelete(item);
    // This keeps the step open until FlushDeletes, which listeners to DeleteQueued can call once
    // it is convenient.
    FDeletePending = true;
    Q_EMIT DeleteQueued();
}

void TItemEditor::FlushDeletes() {
    // While the engine runs, the queue and the open step stay as they are until a later call.
    if (FStructure.Engine().Running) return;
    FStructure.FlushDeleteQueue();
    // The queue is emptied in any case, but a step is ended only if QueueDeletes left one open.
    if (!FDeletePending) return;
    FDeletePending = false;
    FHistory.End();
    Q_EMIT StepsChanged();
}

std::string TItemEditor::Fragment(const std::vector<TBaseItem*>& items) {
    return SaveItemsToText(FStructure, InItemsOrder(FStructure, items));
}

std::string TItemEditor::CutItems(const std::vector<TBaseItem*>& items) {
    if (Refused(DeleteRefusal)) return std::string();
    // The text is taken before anything is queued for deletion, while the items are still in
    // place.
    std::string fragment = Fragment(items);
    const std::vector<TBaseItem*> doomed = items;
    Step(QStringLiteral("Cut"), nullptr, false, doomed, true);
    QueueDeletes(doomed);
    return fragment;
}

std::vector<TBaseItem*> TItemEditor::Paste(const std::string& fragment,
                                           const std::function<TPoint(TPoint)>& place, const QString& name,
                                           std::string* message) {
    if (Refused(nullptr)) return {};
    // Read apart, with the loader's rules and limits, so that a text it refuses pastes nothing.
    TStructure staging(FStructure.Registry());
    TLoadResult result;
    try {
        result = LoadStructureFromText(staging, fragment);
    } catch (const std::exception& e) {
        if (message) *message = PasteRefusal(e.what());
        return {};
    }
    if (!result.Loaded) {
        if (message) *message = PasteRefusal(result.Reason);
        return {};
    }
    // The corner is the least left and the least top, each taken on its own, so it need not belong
    // to any item. Items at (10, 40) and (30, 20) give (10, 20); if place returns (100, 100), they
    // move by 90 and 80 to (100, 120) and (120, 100).
    TPoint corner{INT_MAX, INT_MAX};
    for (const TBaseItem* item : staging.Items) {
        corner.X = std::min(corner.X, item->Left());
        corner.Y = std::min(corner.Y, item->Top());
    }
    // With no items the corner is still INT_MAX, and place must not be asked about it.
    const TPoint to = staging.Items.empty() ? corner : place(corner);
    for (TBaseItem* item : staging.Items)
        item->SetPosition(item->Left() + to.X - corner.X, item->Top() + to.Y - corner.Y);
    // The step begins only now, so a refused text leaves no step behind.
    Step(name, nullptr, false, {}, true);
    std::vector<TBaseItem*> pasted = FStructure.AppendItemsFrom(staging);
    EndStep();
    if (message) *message = LoadSummary(result, "pasted");
    return pasted;
}

void TItemEditor::MoveItems(const std::vector<std::pair<TBaseItem*, TPoint>>& moves, const void* gesture) {
    std::vector<TBaseItem*> moved;
    for (const auto& move : moves)
        moved.push_back(move.first);
    // The gesture is the source of the step, so the many small moves of one drag can join into one
    // undo. The step is left open for them; ResizeItem works the same way.
    Step(QStringLiteral("Move"), gesture, true, moved, false);
    for (const auto& [item, to] : moves)
        item->SetPosition(to.X, to.Y);
    // A move that changed nothing (held against the origin) still counts as an edit.
    FStructure.SetModified(true);
}

void TItemEditor::ResizeItem(TBaseItem& item, int width, int height, const void* gesture) {
    Step(QStringLiteral("Resize"), gesture, true, {&item}, false);
    item.SetSize(width, height);
}

bool TItemEditor::Link(TLinkPoint& target, TLinkPoint& dropped) {
    // Asked before the step begins, so that a refused drop leaves no empty step. A point dropped
    // on itself counts as an unlink.
    if (!target.AcceptsDrop(&dropped)) return false;
    Step(&target == &dropped ? QStringLiteral("Unlink") : QStringLiteral("Link"), nullptr, false, {}, true);
    target.Drop(&dropped);
    EndStep();
    return true;
}

bool TItemEditor::AddPort(TPortListItem& item) {
    if (Refused(nullptr)) return false;
    // Tested before Step, so that an item that can take no more ports adds nothing to the history;
    // RemovePort does likewise.
    if (!item.CanAddListPort()) return false;
    Step(QStringLiteral("Add port"), nullptr, false, {&item}, true);
    item.AddListPort();
    EndStep();
    return true;
}

bool TItemEditor::RemovePort(TPortListItem& item) {
    if (Refused(nullptr)) return false;
    if (!item.CanRemoveListPort()) return false;
    Step(QStringLiteral("Remove port"), nullptr, false, {&item}, true);
    item.RemoveListPort();
    EndStep();
    return true;
}

void TItemEditor::Undo() {
    if (Refused(nullptr)) return;
    // A pending delete is finished first, so that its step is closed and is the one undone.
    FlushDeletes();
    FHistory.Undo();
    Q_EMIT StepsChanged();
}

void TItemEditor::Redo() {
    if (Refused(nullptr)) return;
    FlushDeletes();
    FHistory.Redo();
    Q_EMIT StepsChanged();
}

void TItemEditor::MarkSaved() {
    // Pending deletes go first, so that the clean mark comes after their step and not in the
    // middle of it.
    FlushDeletes();
    FHistory.MarkClean();
    Q_EMIT StepsChanged();
}

void TItemEditor::ClearSteps() {
    // The history drops its steps, so a later FlushDeletes must not try to end the one the delete
    // had open.
    FDeletePending = false;
    FHistory.Clear();
    Q_EMIT StepsChanged();
}
