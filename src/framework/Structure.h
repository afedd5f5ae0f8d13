#pragma once

#include "framework/BaseItem.h"
#include "framework/Geometry.h"
#include "framework/LinkPairing.h"
#include "framework/Services.h"

#include <memory>
#include <string>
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
};

// How a run ended.
struct TRunResult {
    int Passes = 0;
    double Seconds = 0;
    std::string Message;
    bool Halted = false;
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
    TBaseItem* CreateItemByName(const std::string& name);
    // Gives a newly built item its name, place and ports' handlers, and adds it (construction).
    TBaseItem* Adopt(std::unique_ptr<TBaseItem> item);
    template <class T> T* Create() { return static_cast<T*>(Adopt(std::make_unique<T>())); }
    // Destroys an item: it bridges or drops its links and leaves every list.
    void DestroyItem(TBaseItem* item);

    void AddItem(TBaseItem* item);
    void RemoveItem(TBaseItem* item);
    void QueueDelete(TBaseItem* item);
    void FlushDeleteQueue();
    void ClearStructure();
    // False, after a warning, while a run is in progress. An empty message gives the usual one.
    bool CheckNotRunning(const std::string& message = std::string());
    bool IsItemActive(const TBaseItem* item) const;

    // Starts a run, or asks the run in progress to stop after its current pass.
    TRunResult RunExecute();
    // The text of "View active items".
    std::string ActiveItemsText() const;

    void SetStatusText(int panel, const std::string& text);

    void AddObserver(TStructureObserver* observer);
    void RemoveObserver(TStructureObserver* observer);
    void NotifyLinkMade(TLinkPoint& from, TLinkPoint& to);
    void NotifyLinkDropped(TLinkPoint& port, TLinkPoint* formerPeer);

    std::vector<TBaseItem*> Items;
    std::vector<TBaseItem*> Selection;
    std::vector<TBaseItem*> DeleteQueue;
    bool Modified = false;
    TPoint NewItemPos;
    bool Running = false;
    bool StopRequested = false;
    // The items that still get passes; exists only during a run.
    std::unique_ptr<std::vector<TBaseItem*>> ActiveItems;
    // The debug aid that pauses 100 ms after every item of a pass.
    bool Sleep100 = false;
    // The workspace's scroll position, saved with the structure.
    int ScrollX = 0;
    int ScrollY = 0;

    // Lent by the structure file code for the length of a load or a save.
    TLinkPairing* Pairing = nullptr;

    TRunHost* Host;
    TClipboardService* Clipboard;

private:
    void RunPasses(int& passes, double start);
    void ShowProgress(int passes, double start);
    void RunEndAll();
    void SetRunning(bool running);

    const TItemRegistry& FRegistry;
    std::vector<TStructureObserver*> FObservers;
    TQuietHost FDefaultHost;
    TMemoryClipboard FDefaultClipboard;
};

// Items created since program start; never reset, so item names never repeat.
extern int BaseItemCount;
