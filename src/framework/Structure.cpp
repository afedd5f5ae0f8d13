/*
 * Owns a structure's items and keeps its lists, selection and observers in step as items come, go
 * or move in from another structure. Single items enter through Take and whole sets through
 * Receive; DestroyItem unlinks and frees them. Items holds plain pointers that own what they point
 * to. The selection is kept twice, FSelection for order and FSelected for quick lookup, and both
 * must change together. Deletions asked for during a run wait in DeleteQueue until a flush finds
 * the engine idle.
 */
#include "framework/Structure.h"

#include "framework/ItemRegistry.h"

#include <algorithm>
#include <unordered_set>

// Not the number of living items: Adopt raises it and DestroyItem leaves it alone, so a generated
// name is not reused after a deletion.
int BaseItemCount = 0;

namespace {

void Erase(std::vector<TBaseItem*>& list, TBaseItem* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Removes item, which is in list at most once, looking from the end: ClearStructure removes the
// items there.
void EraseFromBack(std::vector<TBaseItem*>& list, TBaseItem* item) {
    // A reverse iterator's base() is one place further on, hence the std::next: for b in {a, b,
    // c}, found.base() is at c and std::next(found).base() at b.
    auto found = std::find(list.rbegin(), list.rend(), item);
    if (found != list.rend()) list.erase(std::next(found).base());
}

} // namespace

TStructure::TStructure(const TItemRegistry& registry) : Clipboard(&FDefaultClipboard), FRegistry(registry) {}

TStructure::~TStructure() {
    // Observers are let go before the items are destroyed, so that the teardown notifies none of
    // them.
    FObservers.clear();
    FObserved = false;
    ClearStructure();
}

TBaseItem* TStructure::CreateItemByName(const std::string& name, TPoint at) {
    const TItemClass* row = FRegistry.FindByName(name);
    return row ? CreateItem(*row, at) : nullptr;
}

TBaseItem* TStructure::CreateItem(const TItemClass& kind, TPoint at) {
    return Adopt(kind.Create(), &kind, at);
}

TBaseItem* TStructure::Adopt(std::unique_ptr<TBaseItem> owned, const TItemClass* kind, TPoint at) {
    // The number is spent even when Take throws, so names may skip one.
    return Take(std::move(owned), kind, "BaseItemCount_" + std::to_string(++BaseItemCount), Items.size(), at);
}

TBaseItem* TStructure::Restore(std::unique_ptr<TBaseItem> owned, const TItemClass* kind,
                               const std::string& name, size_t index) {
    // An index past the end is brought back to it: 7 in a list of 3 items inserts at 3.
    return Take(std::move(owned), kind, name, std::min(index, Items.size()), TPoint{});
}

TBaseItem* TStructure::Take(std::unique_ptr<TBaseItem> owned, const TItemClass* kind, const std::string& name,
                            size_t index, TPoint at) {
    // From here the structure owns the item, and a failure in the try block below must end in
    // DestroyItem.
    TBaseItem* item = owned.release();
    // Without a kind from the caller, the registry finds it from the instance.
    item->FKind = kind ? kind : FRegistry.FindByInstance(*item);
    item->FStructure = this;
    item->FObserved = &FObserved;
    item->Collected.Clear();
    item->FName = name;
    item->FDesignWidth = item->FWidth;
    item->FDesignHeight = item->FHeight;
    item->FTop = at.Y;
    item->FLeft = at.X;
    Items.insert(Items.begin() + static_cast<ptrdiff_t>(index), item);
    for (auto& port : item->FPorts)
        item->HookLinkPoint(port.get());
    SetModified(true);
    try {
        item->ItemCreated();
        for (auto* observer : FObservers)
            observer->ItemAdded(*item);
    } catch (...) {
        // A kind that cannot finish its construction, or that a view cannot show, leaves no
        // half-made item behind.
        DestroyItem(item);
        throw;
    }
    return item;
}

// The order matters: ItemDeleting runs while the item is still listed and linked, the ports are
// unlinked so that no peer keeps a pointer to them, and the observers hear of the removal while
// the item can still be read.
void TStructure::DestroyItem(TBaseItem* item) {
    item->ItemDeleting();
    RemoveItem(item);
    Erase(DeleteQueue, item);
    for (auto& port : item->FPorts)
        port->LinkTo(nullptr);
    for (auto* observer : FObservers)
        observer->ItemRemoving(*item);
    delete item;
    SetModified(true);
}

void TStructure::AddItem(TBaseItem* item) {
    Items.push_back(item);
}

void TStructure::RemoveItem(TBaseItem* item) {
    // The set is asked first, so that an unselected item costs no search through FSelection.
    // Observers get no SelectionChanged from here.
    if (FSelected.erase(item)) Erase(FSelection, item);
    EraseFromBack(Items, item);
}

void TStructure::QueueDelete(TBaseItem* item) {
    if (std::find(DeleteQueue.begin(), DeleteQueue.end(), item) == DeleteQueue.end())
        DeleteQueue.push_back(item);
}

void TStructure::FlushDeleteQueue() {
    // An item destroyed in the middle of a pull would leave the run with a dangling pointer.
    if (FEngine.Running) return;
    // DestroyItem takes the item out of the queue itself, so the loop reads the front afresh each
    // time instead of holding an iterator.
    while (!DeleteQueue.empty())
        DestroyItem(DeleteQueue.front());
}

void TStructure::ClearStructure() {
    // Emptied first, so that RemoveItem finds nothing selected for each item.
    FSelection.clear();
    FSelected.clear();
    // The first item goes first, as always; the list is turned round so that each leaves it from
    // its end, which keeps clearing many thousand items linear. Meanwhile Items holds the items
    // still to go, last first.
    std::reverse(Items.begin(), Items.end());
    while (!Items.empty())
        DestroyItem(Items.back());
    DeleteQueue.clear();
}

// The other structure must not be this one, as clearing would destroy the items before they are
// taken. SetModified(false) comes last because destroying the old items marks the structure
// modified.
void TStructure::TakeItemsFrom(TStructure& other) {
    ClearStructure();
    Receive(other);
    ScrollX = other.ScrollX;
    ScrollY = other.ScrollY;
    SetModified(false);
}

std::vector<TBaseItem*> TStructure::AppendItemsFrom(TStructure& other) {
    std::vector<TBaseItem*> items = Receive(other);
    if (!items.empty()) SetModified(true);
    return items;
}

std::vector<TBaseItem*> TStructure::Receive(TStructure& other) {
    std::vector<TBaseItem*> items;
    // The swap moves ownership: other is left without items, so its destructor frees none of
    // these.
    items.swap(other.Items);
    other.FSelection.clear();
    other.FSelected.clear();
    other.DeleteQueue.clear();
    // Announced as a load announces them: an item, then the links whose other end came earlier.
    std::unordered_set<const TLinkPoint*> announced;
    for (TBaseItem* item : items) {
        // Both pointers still lead to the other structure, which may go away before the item does.
        item->FStructure = this;
        item->FObserved = &FObserved;
        AddItem(item);
        for (auto* observer : FObservers)
            observer->ItemAdded(*item);
        for (auto& port : item->FPorts) {
            // Each link is told once, from its later end: with A linked to B and A first, A's port
            // finds its peer not yet announced and is passed over, then B's port reports the link.
            if (port->Peer() && announced.count(port->Peer())) NotifyLinkMade(*port, *port->Peer());
            announced.insert(port.get());
        }
    }
    return items;
}

// Names are not checked for being unique; the first match in Items order wins.
TBaseItem* TStructure::FindItem(const std::string& name) const {
    for (TBaseItem* item : Items)
        if (item->Name() == name) return item;
    return nullptr;
}

std::string TStructure::ItemLabel(const TBaseItem& item) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i] == &item) return ::ItemLabel(i + 1, item);
    // An item that is not in this structure is labelled with number 0; those in it count from 1.
    return ::ItemLabel(0, item);
}

void TStructure::ChangeModified(bool modified) {
    FModified = modified;
    for (auto* observer : FObservers)
        observer->ModifiedChanged(modified);
}

bool TStructure::IsSelected(const TBaseItem* item) const {
    return FSelected.count(item) != 0;
}

void TStructure::Select(TBaseItem* item, bool add) {
    std::vector<TBaseItem*> changed;
    if (!add) {
        changed.swap(FSelection);
        FSelected.clear();
    }
    if (FSelected.insert(item).second) FSelection.push_back(item);
    // The list tells observers what to look at again, and may name an item twice: with A and B
    // selected, Select(B, false) reports A, B, B and leaves only B selected.
    changed.push_back(item);
    NotifySelectionChanged(changed);
}

void TStructure::SetSelection(const std::vector<TBaseItem*>& items) {
    std::vector<TBaseItem*> changed;
    changed.swap(FSelection);
    FSelected.clear();
    // Duplicates in items are dropped, and the first appearance sets the order.
    for (TBaseItem* item : items)
        if (FSelected.insert(item).second) FSelection.push_back(item);
    changed.insert(changed.end(), FSelection.begin(), FSelection.end());
    NotifySelectionChanged(changed);
}

void TStructure::ClearSelection() {
    std::vector<TBaseItem*> changed;
    changed.swap(FSelection);
    FSelected.clear();
    // Clearing an empty selection notifies nobody.
    if (!changed.empty()) NotifySelectionChanged(changed);
}

void TStructure::NotifySelectionChanged(const std::vector<TBaseItem*>& changed) {
    for (auto* observer : FObservers)
        observer->SelectionChanged(changed);
}

void TStructure::AddObserver(TStructureObserver* observer) {
    FObservers.push_back(observer);
    // Items hold a pointer to this flag, set in Take and Receive, so it must follow whether
    // FObservers is empty.
    FObserved = true;
}

// Not to be called from within a notification, since the notifying loops walk FObservers itself.
void TStructure::RemoveObserver(TStructureObserver* observer) {
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), observer), FObservers.end());
    FObserved = !FObservers.empty();
}

void TStructure::NotifyLinkMade(TLinkPoint& from, TLinkPoint& to) {
    for (auto* observer : FObservers)
        observer->LinkMade(from, to);
}

void TStructure::NotifyLinkDropped(TLinkPoint& port, TLinkPoint* formerPeer) {
    for (auto* observer : FObservers)
        observer->LinkDropped(port, formerPeer);
}
