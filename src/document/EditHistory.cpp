/*
 * Records edits as differences between two states of the structure and replays them in either
 * direction. Begin must be called before an edit, since it captures the state the edit is about to
 * change; End compares that with the structure as it then stands and keeps only what differs.
 * FSteps holds the closed steps and FDone divides them: those below it are done, those from it on
 * wait for Redo. Undo and Redo both go through Apply, which finds items by name because pointers
 * do not outlive a delete.
 */
#include "document/EditHistory.h"

#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <map>

namespace {

// The item's element as a structure file holds it, without its links.
std::string ElementText(TBaseItem& item) {
    TXmlDocument document;
    document.LoadXml("<swData></swData>");
    TXmlElement element = document.DocumentElement().AppendElement("item");
    item.SaveToNode(element);
    return document.SaveToString();
}

// Loads an element back into its item: settings, place and size, number of ports.
void LoadElementText(TBaseItem& item, const std::string& text) {
    TXmlDocument document;
    document.LoadXml(text);
    item.LoadFromNode(document.DocumentElement().SelectSingleNode("item"));
}

// Gives items.size() for an item that is not in the list.
size_t IndexOf(const std::vector<TBaseItem*>& items, const TBaseItem* item) {
    return static_cast<size_t>(std::find(items.begin(), items.end(), item) - items.begin());
}

size_t PortIndex(const TBaseItem& item, const TLinkPoint* port) {
    const auto& ports = item.Ports();
    for (size_t i = 0; i < ports.size(); ++i)
        if (ports[i].get() == port) return i;
    return ports.size();
}

} // namespace

TEditHistory::TEditHistory(TStructure& structure) : FStructure(structure) {}

TEditHistory::~TEditHistory() = default;

TEditHistory::TItemState TEditHistory::StateOf(TBaseItem& item) const {
    return TItemState{item.Name(), item.Kind(), IndexOf(FStructure.Items, &item), ElementText(item)};
}

std::vector<TEditHistory::TLinkState> TEditHistory::Links() const {
    std::vector<TLinkState> links;
    std::map<const TBaseItem*, size_t> order;
    for (size_t i = 0; i < FStructure.Items.size(); ++i)
        order[FStructure.Items[i]] = i;
    for (TBaseItem* item : FStructure.Items) {
        for (size_t p = 0; p < item->Ports().size(); ++p) {
            const TLinkPoint* port = item->Ports()[p].get();
            const TLinkPoint* peer = port->Peer();
            if (!peer) continue;
            const TBaseItem* other = peer->Owner();
            // A link is met twice, once from each end. Between items 0 and 2 it is kept at item 0
            // and skipped at item 2; between ports 1 and 3 of one item it is kept at port 1.
            const size_t q = PortIndex(*other, peer);
            // Each link once, from its end that comes first.
            if (order[other] < order[item] || (other == item && q < p)) continue;
            links.push_back(TLinkState{item->Name(), p, other->Name(), q, port->Color()});
        }
    }
    return links;
}

std::unordered_set<std::string> TEditHistory::Names() const {
    std::unordered_set<std::string> names;
    for (const TBaseItem* item : FStructure.Items)
        names.insert(item->Name());
    return names;
}

bool TEditHistory::Begin(const std::string& name, const void* source, bool joins,
                         const std::vector<TBaseItem*>& touched, bool shape) {
    const bool joined = Joins(name, source, joins);
    if (!joined) {
        // Closing the former step first lets it be compared with the structure before the new edit
        // touches anything.
        End();
        FOpen = std::make_unique<TStep>();
        FOpen->Name = name;
        // Without joins the source stays null, so no later edit can join this step.
        FOpenSource = joins ? source : nullptr;
    }
    // The first state noted for an item stays: a joined edit must not replace it, or Undo would go
    // back only to the middle of the step.
    for (TBaseItem* item : touched)
        if (!FOpen->Before.count(item->Name())) FOpen->Before.emplace(item->Name(), StateOf(*item));
    if (shape && !FOpen->Shape) {
        FOpen->Shape = true;
        FOpen->NamesBefore = Names();
        FOpen->LinksBefore = Links();
    }
    return !joined;
}

void TEditHistory::End() {
    if (!FOpen) return;
    std::unique_ptr<TStep> step = std::move(FOpen);
    FOpenSource = nullptr;
    Note(*step);
    // A step that changed nothing is dropped here, before the undone steps are cut off, so it
    // costs no Redo.
    if (step->Changed.empty() && step->Added.empty() && step->Removed.empty() && step->Made.empty() &&
        step->Dropped.empty())
        return;
    FSteps.resize(FDone);
    // If the save was at 5 steps and 3 are done now, the saved state lay among the steps just cut
    // off and can no longer be reached.
    if (FClean > static_cast<long>(FDone)) FClean = -1;
    FSteps.push_back(std::move(step));
    FDone = FSteps.size();
}

void TEditHistory::Note(TStep& step) const {
    const std::unordered_set<std::string> names = Names();
    for (TBaseItem* item : FStructure.Items) {
        auto touched = step.Before.find(item->Name());
        if (touched != step.Before.end()) {
            TItemState after = StateOf(*item);
            if (after.Element != touched->second.Element) step.Changed.emplace_back(touched->second, after);
        } else if (step.Shape && !step.NamesBefore.count(item->Name())) {
            step.Added.push_back(StateOf(*item));
        }
    }
    // Only touched items can be noted as removed, as no state was kept of the others.
    for (const auto& entry : step.Before)
        if (!names.count(entry.first)) step.Removed.push_back(entry.second);
    if (!step.Shape) return;
    const std::vector<TLinkState> after = Links();
    // The colour is part of the key, so a recoloured link counts as dropped in its old colour and
    // made in its new one.
    const std::unordered_set<std::string> keysBefore = Keys(step.LinksBefore), keysAfter = Keys(after);
    for (const TLinkState& link : step.LinksBefore)
        if (!keysAfter.count(Key(link))) step.Dropped.push_back(link);
    for (const TLinkState& link : after)
        if (!keysBefore.count(Key(link))) step.Made.push_back(link);
    step.LinksBefore.clear();
    step.NamesBefore.clear();
}

std::string TEditHistory::Key(const TLinkState& link) {
    // The line breaks keep the fields apart: without them, item "A1" with port 2 would read the
    // same as item "A" with port 12.
    return link.ItemA + '\n' + std::to_string(link.PortA) + '\n' + link.ItemB + '\n' +
           std::to_string(link.PortB) + '\n' + std::to_string(link.Color);
}

std::unordered_set<std::string> TEditHistory::Keys(const std::vector<TLinkState>& links) {
    std::unordered_set<std::string> keys;
    for (const TLinkState& link : links)
        keys.insert(Key(link));
    return keys;
}

const std::string& TEditHistory::UndoName() const {
    static const std::string none;
    if (FOpen) return FOpen->Name;
    return FDone > 0 ? FSteps[FDone - 1]->Name : none;
}

const std::string& TEditHistory::RedoName() const {
    static const std::string none;
    return CanRedo() ? FSteps[FDone]->Name : none;
}

void TEditHistory::Undo() {
    End();
    // Asked only after End, which may have added the open step or discarded it as empty.
    if (!CanUndo()) return;
    // Lowered before Apply, while Redo raises it afterwards; Apply counts on this when it compares
    // the steps done with FClean.
    --FDone;
    Apply(*FSteps[FDone], false);
}

void TEditHistory::Redo() {
    // An open step that changed something cuts off the undone ones when it closes, and then
    // nothing is left to redo.
    End();
    if (!CanRedo()) return;
    Apply(*FSteps[FDone], true);
    ++FDone;
}

void TEditHistory::MarkClean() {
    // Closes the open step so that its edits count as saved and later ones begin a step of their
    // own.
    End();
    FClean = static_cast<long>(FDone);
}

void TEditHistory::Clear() {
    // The open step is discarded without End, so it is never compared with a structure that may
    // already hold other items.
    FOpen.reset();
    FOpenSource = nullptr;
    FSteps.clear();
    FDone = 0;
    FClean = 0;
}

// Links are dropped before items go, so that no going item bridges its links, and made once every
// item and port is back.
void TEditHistory::Apply(const TStep& step, bool forward) {
    // Undo runs the same sequence with the lists swapped: links made are dropped, items added are
    // removed, and items removed are created again.
    DropLinks(forward ? step.Dropped : step.Made);
    RemoveItems(forward ? step.Removed : step.Added);
    for (const auto& [before, after] : step.Changed)
        if (TBaseItem* item = FStructure.FindItem(before.Name))
            LoadElementText(*item, forward ? after.Element : before.Element);
    CreateItems(forward ? step.Added : step.Removed);
    MakeLinks(forward ? step.Made : step.Dropped);
    // The structure is unmodified exactly where it was saved.
    FStructure.SetModified(static_cast<long>(forward ? FDone + 1 : FDone) != FClean);
}

// Null when the item or the port is not there; the callers then skip the link.
TLinkPoint* TEditHistory::PortOf(const std::string& item, size_t index) const {
    TBaseItem* owner = FStructure.FindItem(item);
    return owner && index < owner->Ports().size() ? owner->Ports()[index].get() : nullptr;
}

void TEditHistory::DropLinks(const std::vector<TLinkState>& links) {
    for (const TLinkState& link : links)
        if (TLinkPoint* port = PortOf(link.ItemA, link.PortA)) port->LinkTo(nullptr);
}

void TEditHistory::MakeLinks(const std::vector<TLinkState>& links) {
    for (const TLinkState& link : links) {
        TLinkPoint* a = PortOf(link.ItemA, link.PortA);
        TLinkPoint* b = PortOf(link.ItemB, link.PortB);
        if (a && b) a->LinkTo(b, link.Color);
    }
}

void TEditHistory::RemoveItems(const std::vector<TItemState>& items) {
    for (const TItemState& state : items) {
        TBaseItem* item = FStructure.FindItem(state.Name);
        if (!item) continue;
        for (auto& port : item->Ports())
            port->LinkTo(nullptr);
        FStructure.DestroyItem(item);
    }
}

void TEditHistory::CreateItems(const std::vector<TItemState>& items) {
    std::vector<const TItemState*> inOrder;
    for (const TItemState& state : items)
        inOrder.push_back(&state);
    // In the order of their places, so that each goes back to its own.
    std::sort(inOrder.begin(), inOrder.end(), [](auto* a, auto* b) { return a->Index < b->Index; });
    for (const TItemState* state : inOrder) {
        if (!state->Kind) continue;
        // The old name is given back with the place, since other steps look the item up by it.
        TBaseItem* item = FStructure.Restore(state->Kind->Create(), state->Kind, state->Name, state->Index);
        LoadElementText(*item, state->Element);
    }
}
