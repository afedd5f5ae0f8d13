#pragma once

#include "framework/BaseItem.h"
#include "framework/Geometry.h"
#include "framework/LinkPairing.h"
#include "framework/LinkRecord.h"
#include "framework/RunEngine.h"
#include "framework/Services.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class TItemRegistry;

// What the window hears about the structure: items come and go, links are made and dropped.
class TStructureObserver {
public:
    virtual ~TStructureObserver() = default;
    virtual void ItemAdded(TBaseItem& /*item*/) {}
    // Announced before the item is destroyed; the pointer is dead after this call returns and
    // the destruction ends.
    virtual void ItemRemoving(TBaseItem& /*item*/) {}
    virtual void LinkMade(TLinkPoint& /*from*/, TLinkPoint& /*to*/) {}
    virtual void LinkDropped(TLinkPoint& /*port*/, TLinkPoint* /*formerPeer*/) {}
    // An item announced a change: caption, settings, content, bounds or ports. During a run this
    // comes once per entry for some kinds, so a view only notes it and shows it at its own pace.
    virtual void ItemChanged(TBaseItem& /*item*/, TItemAspects /*aspects*/) {}
    // The structure became modified, or unmodified (saved, loaded, new, undone to its saved state).
    virtual void ModifiedChanged(bool /*modified*/) {}
    // The selection changed: changed holds the items that joined or left it.
    virtual void SelectionChanged(const std::vector<TBaseItem*>& /*changed*/) {}
};

// The state of the structure being edited: its items, the selection, the queue of items to
// destroy, the modified flag, the place for the next item, and the run state.
class TStructure {
public:
    explicit TStructure(const TItemRegistry& registry);
    ~TStructure();
    TStructure(const TStructure&) = delete;
    TStructure& operator=(const TStructure&) = delete;

    const TItemRegistry& Registry() const { return FRegistry; }

    // Creates an item of the kind registered under name (exact match); none when there is none.
    TBaseItem* CreateItemByName(const std::string& name, TPoint at = TPoint{});
    // Creates an item of that kind.
    TBaseItem* CreateItem(const TItemClass& kind, TPoint at = TPoint{});
    // Gives a newly built item its kind, name, place and ports' handlers, and adds it
    // (construction). Without a kind, the registry's row for the item's class is taken.
    TBaseItem* Adopt(std::unique_ptr<TBaseItem> item, const TItemClass* kind = nullptr, TPoint at = TPoint{});
    template <class T> T* Create(TPoint at = TPoint{}) {
        return static_cast<T*>(Adopt(std::make_unique<T>(), nullptr, at));
    }
    // Destroys an item: it bridges or drops its links and leaves every list.
    void DestroyItem(TBaseItem* item);

    void AddItem(TBaseItem* item);
    void RemoveItem(TBaseItem* item);
    void QueueDelete(TBaseItem* item);
    void FlushDeleteQueue();
    void ClearStructure();

    // What runs the structure, and the state of its run.
    TRunEngine& Engine() { return FEngine; }
    const TRunEngine& Engine() const { return FEngine; }

    // "item 3 (file)": the item's position in Items, from 1, and its kind's name.
    std::string ItemLabel(const TBaseItem& item) const;

    // Takes over the items of other, which must not be running: the own items are destroyed as
    // ClearStructure does, then other's items join Items in their order, keeping their names,
    // bounds and links, each announced as a new item is. The scroll position comes along; the
    // structure is then unmodified. other is left empty. A load builds into a structure of its
    // own and hands its items over only when it succeeded, so a failed load changes nothing.
    void TakeItemsFrom(TStructure& other);
    // Takes the items of another structure over after its own, announcing them as TakeItemsFrom
    // does, and returns them; the structure is then modified (a paste).
    std::vector<TBaseItem*> AppendItemsFrom(TStructure& other);
    // Puts an item back as it was before it was destroyed: under its old name, at its old place in
    // Items (an undone delete). Otherwise as Adopt.
    TBaseItem* Restore(std::unique_ptr<TBaseItem> item, const TItemClass* kind, const std::string& name,
                       size_t index);
    // The item of that name; none when there is none.
    TBaseItem* FindItem(const std::string& name) const;

    void AddObserver(TStructureObserver* observer);
    void RemoveObserver(TStructureObserver* observer);
    void NotifyLinkMade(TLinkPoint& from, TLinkPoint& to);
    void NotifyLinkDropped(TLinkPoint& port, TLinkPoint* formerPeer);
    void NotifySelectionChanged(const std::vector<TBaseItem*>& changed);
    void NotifyItemChanged(TBaseItem& item, TItemAspects aspects) {
        for (auto* observer : FObservers)
            observer->ItemChanged(item, aspects);
    }

    // Whether the structure changed since it was created, loaded or saved; a change is announced.
    bool Modified() const { return FModified; }
    void SetModified(bool modified) {
        if (modified != FModified) ChangeModified(modified);
    }

    // The selected items in the order they were selected, each once. Changes are announced; an
    // item that goes leaves it without a word, as its views go with it.
    const std::vector<TBaseItem*>& Selection() const { return FSelection; }
    bool IsSelected(const TBaseItem* item) const;
    // Selects item, alone or (add) after those selected already.
    void Select(TBaseItem* item, bool add);
    // Selects these items, in this order, and no others.
    void SetSelection(const std::vector<TBaseItem*>& items);
    void ClearSelection();

    std::vector<TBaseItem*> Items;
    std::vector<TBaseItem*> DeleteQueue;
    // The workspace's scroll position, saved with the structure.
    int ScrollX = 0;
    int ScrollY = 0;

    // Lent by the structure file code for the length of a load or a save.
    TLinkPairing* Pairing = nullptr;

    TClipboardService* Clipboard;

private:
    TBaseItem* Take(std::unique_ptr<TBaseItem> item, const TItemClass* kind, const std::string& name,
                    size_t index, TPoint at);
    std::vector<TBaseItem*> Receive(TStructure& other);
    void ChangeModified(bool modified);

    TRunEngine FEngine{*this};
    bool FModified = false;
    std::vector<TBaseItem*> FSelection;
    // The same items, so that asking whether one is selected stays cheap for thousands.
    std::unordered_set<const TBaseItem*> FSelected;
    const TItemRegistry& FRegistry;
    std::vector<TStructureObserver*> FObservers;
    bool FObserved = false; // read by every item's change announcement
    TMemoryClipboard FDefaultClipboard;
};

// "item 3 (file)": how messages name an item, by its position from 1 and its kind's name.
std::string ItemLabel(size_t position, const TBaseItem& item);

// Items created since program start; never reset, so item names never repeat.
extern int BaseItemCount;
