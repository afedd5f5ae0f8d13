#pragma once

#include "framework/BaseItem.h"
#include "framework/Geometry.h"
#include "framework/LinkPairing.h"
#include "framework/LinkRecord.h"
#include "framework/MemoryBudget.h"
#include "framework/MessagePacer.h"
#include "framework/Services.h"

#include <cstdint>
#include <exception>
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
    // The structure became modified, or unmodified (saved, loaded, new, undone to its saved state).
    virtual void ModifiedChanged(bool /*modified*/) {}
    // The selection changed: changed holds the items that joined or left it.
    virtual void SelectionChanged(const std::vector<TBaseItem*>& /*changed*/) {}
};

// Raised inside a run by work that saw a stop request in the middle of a pull; the engine ends
// the run "Aborted by user". It is no EError, so no item mistakes it for a failure of its own.
class ERunStopped : public std::exception {
public:
    const char* what() const noexcept override { return "Aborted by user"; }
};

// Raised by a writer whose reader went away (a pipe closed by "| head"): the run ends as a stop
// does, "Output closed", and every item still gets its RunEnd, so what others wrote is kept. It
// is no EError either: a closed output is how a filter's consumer says it has enough.
class EOutputClosed : public std::exception {
public:
    const char* what() const noexcept override { return "Output closed"; }
};

// How a run ended.
enum class TRunOutcome {
    Done,               // every item finished
    DoneWithItemErrors, // every item finished, and some reported an error of their own
    Stopped,            // a stop was requested
    OutputClosed,       // a writer's reader went away: stopped, as a Unix filter stops, not failed
    Halted,             // an error ended it
};

// The exit status both programs give for a run that ended so: 0 done or output closed, 4 done
// with item errors, 3 stopped, 1 halted.
int ExitStatusOf(TRunOutcome outcome);

struct TRunResult {
    int64_t Passes = 0;
    double Seconds = 0;
    std::string Message; // "Done", "Aborted by user", "Output closed" or the error
    bool Halted = false;
    TRunOutcome Outcome = TRunOutcome::Done;
    // The errors items reported of their own while the run went on (a file that could not be
    // opened), in Items order, each as "item 3 (file): MESSAGE". A run that ended "Done" with any
    // of them is DoneWithItemErrors.
    std::vector<std::string> ItemErrors;
};

// How deep pulls may nest (a chain of pass-through items, each pulling the next): far more than
// any structure a user builds, far less than the run's stack holds.
constexpr int MaxPullDepth = 100000;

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

    // Starts a run, or asks the run in progress to stop after its current pass. The run goes on
    // this thread, on a stack of its own large enough for deep chains of pulls; the host's
    // ProcessMessages is called from that stack.
    TRunResult RunExecute();
    // Pauses the run in progress after its current pass, or lets a paused run go on.
    void PauseExecute();
    // When idle, starts a run that pauses after its first pass; when paused, runs one more pass
    // and pauses again; while running, pauses after the current pass.
    TRunResult StepExecute();
    // For work that may take long inside one pull (reading an endless device): asks the host to
    // look for a stop (PollStop) and raises ERunStopped when one was requested.
    void CheckStopRequested();
    // Called by an item's long work every so many steps (TWorkMeter): looks for a stop about
    // every LongWorkInterval, and returns how many steps may pass before the next call, so that
    // the clock is read about every LongWorkCheck seconds however fast the steps come.
    int LongWorkChecked();
    static constexpr double LongWorkInterval = 0.010;
    static constexpr int MaxLongWorkStride = TMessagePacer::MaxStride;
    // The text of "View active items".
    std::string ActiveItemsText() const;
    // "item 3 (file)": the item's position in Items, from 1, and its kind's name.
    std::string ItemLabel(const TBaseItem& item) const;

    void SetStatusText(int panel, const std::string& text);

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
    TPoint NewItemPos;
    bool Running = false;
    bool StopRequested = false;
    // The run is to pause at the end of the pass under way; it is paused while Paused is true.
    bool PauseRequested = false;
    bool Paused = false;
    // The items that still get passes; exists only during a run.
    std::unique_ptr<std::vector<TBaseItem*>> ActiveItems;
    // The debug aid that pauses 100 ms after every item of a pass.
    bool Sleep100 = false;
    // Whether a run notes what passes along each link (the window's cords show it); the records
    // are made afresh when a run starts.
    bool RecordLinks = false;
    // What the items of a run may hold together, in bytes (TBaseItem::Hold).
    uint64_t MemoryLimit = DefaultMemoryLimit();
    // Pulls nested now, and how deep they may go before the run halts.
    int PullDepth = 0;
    int PullDepthLimit = MaxPullDepth;
    // The workspace's scroll position, saved with the structure.
    int ScrollX = 0;
    int ScrollY = 0;

    // Lent by the structure file code for the length of a load or a save.
    TLinkPairing* Pairing = nullptr;

    TRunHost* Host;
    TClipboardService* Clipboard;

private:
    void StartLinkRecords();
    std::vector<std::unique_ptr<TLinkRecord>> FLinkRecords;
    TBaseItem* Take(std::unique_ptr<TBaseItem> item, const TItemClass* kind, const std::string& name,
                    size_t index);
    std::vector<TBaseItem*> Receive(TStructure& other);
    struct TRunState;
    void RunAll(TRunState& run);
    void RunStartAll(TRunState& run);
    TRunResult Execute();
    void RequestStop();
    void RunPasses(TRunState& run);
    void PauseBetweenPasses(TRunState& run);
    double RunSeconds(const TRunState& run) const;
    void ShowProgress(const TRunState& run);
    void ShowReadProgress(const TRunState& run, double seconds);
    void RunEndStarted(TRunState& run);
    void CheckRunFiles() const;
    void FinishResult(TRunState& run, TRunResult& result);
    void SetRunning(bool running);

    const TItemRegistry& FRegistry;
    std::vector<TStructureObserver*> FObservers;
    bool FObserved = false; // read by every item's change announcement
    TQuietHost FDefaultHost;
    TRunState* FRun = nullptr; // while the passes go on
    void ChangeModified(bool modified);
    bool FModified = false;
    std::vector<TBaseItem*> FSelection;
    friend class TBaseItem;
    uint64_t FMemoryHeld = 0; // what the items of the run hold together
    TMessagePacer FLongWorkPacer{LongWorkInterval};
    TMemoryClipboard FDefaultClipboard;
};

// "item 3 (file)": how messages name an item, by its position from 1 and its kind's name.
std::string ItemLabel(size_t position, const TBaseItem& item);

// Items created since program start; never reset, so item names never repeat.
extern int BaseItemCount;
