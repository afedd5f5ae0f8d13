#include "ItemEditor.h"

#include "Asker.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/PortListItem.h"

#include <QApplication>
#include <QWidget>

namespace {

const char DeleteRefusal[] = "Can't delete items while expression is running, please stop first.";

} // namespace

TItemEditor::TItemEditor(TStructure& structure, TAsker& asker) : FStructure(structure), FAsker(asker) {
    // Typing joins one step until the focus moves elsewhere.
    connect(qApp, &QApplication::focusChanged, this, [this] { EndStep(); });
}

TItemEditor::~TItemEditor() = default;

void TItemEditor::Step(const QString& name, const void* source, bool joins) {
    if (joins && source && source == FOpenSource && name == FLastStepName) return;
    ++FStepCount;
    FLastStepName = name;
    FOpenSource = joins ? source : nullptr;
}

void TItemEditor::EndStep() {
    FOpenSource = nullptr;
}

bool TItemEditor::Refused(const char* message) const {
    return !FStructure.CheckNotRunning(message ? message : std::string());
}

void TItemEditor::EditValue(TBaseItem& /*item*/, const QObject* control, bool typing,
                            const std::function<void()>& apply) {
    Step(typing ? QStringLiteral("Typing") : QStringLiteral("Change"), control, typing);
    apply();
}

TBaseItem* TItemEditor::AddItem(const TItemClass& kind) {
    if (Refused(nullptr)) return nullptr;
    Step(QStringLiteral("Add"), nullptr, false);
    return FStructure.CreateItem(kind);
}

void TItemEditor::AddItems(const std::vector<const TItemClass*>& kinds) {
    if (Refused(nullptr)) return;
    Step(QStringLiteral("Add %1 items").arg(kinds.size()), nullptr, false);
    for (const TItemClass* kind : kinds)
        FStructure.CreateItem(*kind);
}

bool TItemEditor::DeleteItems(const std::vector<TBaseItem*>& items, const QString& question) {
    if (Refused(DeleteRefusal)) return false;
    if (VerifyDelete && !FAsker.Confirm(question)) return false;
    // The list may be the selection itself, which deleting changes.
    const std::vector<TBaseItem*> doomed = items;
    Step(QStringLiteral("Delete %1 items").arg(doomed.size()), nullptr, false);
    for (TBaseItem* item : doomed)
        FStructure.QueueDelete(item);
    Q_EMIT DeleteQueued();
    return true;
}

void TItemEditor::MoveItems(const std::vector<std::pair<TBaseItem*, TPoint>>& moves, const void* gesture) {
    Step(QStringLiteral("Move"), gesture, true);
    for (const auto& [item, to] : moves)
        item->SetPosition(to.X, to.Y);
    // A move that changed nothing (held against the origin) still counts as an edit.
    FStructure.Modified = true;
}

void TItemEditor::ResizeItem(TBaseItem& item, int width, int height, const void* gesture) {
    Step(QStringLiteral("Resize"), gesture, true);
    item.SetSize(width, height);
}

bool TItemEditor::Link(TLinkPoint& target, TLinkPoint& dropped) {
    if (!target.AcceptsDrop(&dropped)) return false;
    Step(&target == &dropped ? QStringLiteral("Unlink") : QStringLiteral("Link"), nullptr, false);
    target.Drop(&dropped);
    return true;
}

bool TItemEditor::AddPort(TPortListItem& item) {
    if (Refused(nullptr)) return false;
    if (!item.CanAddListPort()) return false;
    Step(QStringLiteral("Add port"), nullptr, false);
    item.AddListPort();
    return true;
}

bool TItemEditor::RemovePort(TPortListItem& item) {
    if (Refused(nullptr)) return false;
    if (!item.CanRemoveListPort()) return false;
    Step(QStringLiteral("Remove port"), nullptr, false);
    item.RemoveListPort();
    return true;
}
