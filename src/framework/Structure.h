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
    // An item announced a change: caption, settings, content, bounds or ports. During a run this
    // comes once per entry for some kinds, so a view only notes it and shows it at its own pace.
    virtual void ItemChanged(TBaseItem& /*item*/, TItemAspects /*aspects*/) {}
};

// How a run ended.
enum class TRunOutcome {
    Done,               // every item finished
    DoneWithItemErrors, // every item finished, and some reported an error of their own
    Stopped,            // a stop was requested
    Halted,             // an error ended it
};

// The exit status both programs give for a run that ended so: 0 done, 4 done with item errors,
// 3 stopped, 1 halted.
int ExitStatusOf(TRunOutcome outcome);

struct TRunResult {
    int Passes = 0;
    double Seconds = 0;
    std::string Message; // "Done", "Aborted by user" or the error
    bool Halted = false;
    TRunOutcome Outcome = TRunOutcome::Done;
};

// "N passes, S seconds, MESSAGE": the line both programs end a run with on standard error, the
// message's line breaks as single LFs.
std::string RunClosingLine(const TRunResult& result);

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
    // Creates an item of that kind.
    TBaseItem* CreateItem(const TItemClass& kind);
    // Gives a newly built item its kind, name, place and ports' handlers, and adds it
    // (construction). Without a kind, the registry's row for the item's class is taken.
    TBaseItem* Adopt(std::unique_ptr<TBaseItem> item, const TItemClass* kind = nullptr);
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
    void NotifyItemChanged(TBaseItem& item, TItemAspects aspects) {
        for (auto* observer : FObservers)
            observer->ItemChanged(item, aspects);
    }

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
    bool FObserved = false; // read by every item's change announcement
    TQuietHost FDefaultHost;
    TMemoryClipboard FDefaultClipboard;
};

// Items created since program start; never reset, so item names never repeat.
extern int BaseItemCount;
