#pragma once

#include "framework/FlowState.h"
#include "framework/KindGeometry.h"
#include "framework/LinkPoint.h"
#include "framework/ReadProgress.h"
#include "framework/TextCollector.h"
#include "framework/WorkMeter.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TStructure;
class TXmlElement;
struct TItemClass;

// What an item's change announcement says changed; views re-read only those parts.
enum TItemAspect : unsigned {
    iaCaption = 1,  // the title with the run's status text
    iaSettings = 2, // what is saved in the item's element: texts, flags, pattern, rows
    iaContent = 4,  // what a run brought, shown but not saved: the viewer's text, the counts
    iaBounds = 8,   // place and size
    iaPorts = 16,   // ports added or removed
};
using TItemAspects = unsigned;
// The aspects whose change is a change of the structure: it becomes modified.
constexpr TItemAspects ModifyingAspects = iaSettings | iaBounds | iaPorts;

// A file an item will open in the coming run, so that the run can refuse one file being emptied
// by one item while another reads or writes it.
struct TRunFileUse {
    std::string Path;
    bool Writes = false;
    int Handle = -1; // an open handle used instead of the path (a standard stream); -1: none
};

// The connection rule: may target be dropped on sender (target none: sender on itself)?
bool ConnectionAllowed(const TLinkPoint& sender, const TLinkPoint* target, bool running);

// Base of every item kind. A kind hands its geometry to the base's constructor, which makes the
// item's size, limits and ports from it; the structure then gives the item its place in the run
// (TStructure::Adopt) and destroys it (TStructure::DestroyItem), calling ItemCreated and
// ItemDeleting at the points where the virtual calls are safe. Every change of the model goes out
// once, through Changed, to the structure's observers. An item is the meter of its own long work
// (TWorkMeter): a stop reaches it, and what it builds counts against the run's memory budget in
// its name.
class TBaseItem : public TWorkMeter {
public:
    TBaseItem();
    explicit TBaseItem(const TKindGeometry& geometry);
    virtual ~TBaseItem();
    TBaseItem(const TBaseItem&) = delete;
    TBaseItem& operator=(const TBaseItem&) = delete;

    // The eight operations, in slot order.
    virtual void ItemCreated() {}
    virtual void ItemDeleting() {}
    virtual void SaveToNode(TXmlElement& element);
    virtual void LoadFromNode(const TXmlElement& element);
    virtual void RunStart();
    virtual void RunEnd();
    virtual void RunPass(bool& done);
    virtual TFlowState GetData(TLinkPoint* port, std::string& data);

    // The class name the debug aids show, e.g. "TViewerItem".
    virtual const char* ClassName() const { return "TBaseItem"; }
    // Adds the files the item will open in the coming run, as its links stand now.
    virtual void ListRunFiles(std::vector<TRunFileUse>& /*files*/) const {}
    // Whether a run of the item reads or writes anything beyond the structure: a file, a stream,
    // the clipboard. A structure without such items may be run again at every edit.
    virtual bool ReachesOutside() const { return false; }
    // Shows what a run of its twin (an item of the same kind at the same place in a copy of the
    // structure) left to see: a viewer's text, a count's counters. Nothing for most kinds.
    virtual void ShowRunOf(const TBaseItem& /*twin*/) {}
    // How far the item has read in the run under way; false for an item that reads nothing. Asked
    // only when a run shows its progress, never per entry.
    virtual bool ReadProgress(TReadProgress& /*progress*/) const { return false; }

    // Pulls one entry through one of this item's own ports, which must be linked. A pull that
    // reaches an item that is still answering a pull is a cycle in the structure and raises EError;
    // so do pulls nested deeper than the structure's PullDepthLimit.
    TFlowState Pull(TLinkPoint* port, std::string& data);
    // Folds the entries of a multiple input into Data; true once the whole input is in.
    bool CollectInput(TFlowState state, std::string& data, bool& ready);
    // Shows the status text behind the saved title.
    void ShowStatus() {
        // Called for every item in every pass, and most passes leave the status as it was.
        if (!FStatusShown || StatusText != FShownStatus) ShowChangedStatus();
    }
    // The item that owns port's peer; none when port is unlinked.
    static TBaseItem* LinkedItem(const TLinkPoint* port);
    // Nobody will take what this port would give in this run: it is unlinked, or the item at its
    // other end has left the run and, if it passes entries on, nobody takes what it gives.
    bool ConsumerGone(const TLinkPoint* port) const {
        const TLinkPoint* peer = port->Peer();
        // Asked for every entry: an unlinked port or a consumer still in the run costs two loads.
        if (!peer) return true;
        if (peer->Owner()->FActive) return false;
        return ConsumerLeft(peer->Owner());
    }
    // ConsumerGone holds for every output port.
    bool ConsumersGone() const;

    // What the item holds in the run under way (entries kept, input collected, a text shown), in
    // bytes. The items of a run hold together at most the structure's MemoryLimit; a change
    // beyond it raises EError naming the item that holds the most. Kinds tell it for every entry,
    // so it counts in steps of 64 KiB and a change within one costs a comparison.
    void Hold(size_t bytes) {
        if ((bytes ^ FHeld) >> 16) ChangeHeld(bytes);
    }
    size_t Held() const { return FHeld; }
    // Raises as Hold would if the item held that many bytes more.
    void Building(size_t bytes) override;
    // Announces a change to the structure's observers; settings, bounds and ports also mark the
    // structure modified. Some kinds announce what every entry brings, so a change nobody hears
    // costs two tests.
    void Changed(TItemAspects aspects) {
        if (FStructure && ((aspects & ModifyingAspects) || *FObserved)) Announce(aspects);
    }
    void HookLinkPoint(TLinkPoint* port);
    // Sets a stored setting, of the item or of a part of it (its pattern), and announces it; an
    // unchanged value announces nothing.
    template <class T, class V> bool ChangeSetting(T& field, V&& value) {
        if (field == value) return false;
        field = std::forward<V>(value);
        Changed(iaSettings);
        return true;
    }

    // An error of the item's own that does not stop the run (a file it cannot open): shown as its
    // status during the run, listed in the run's result, and kept in the caption after the run
    // until the next run starts or the item's settings or ports change.
    void ReportItemError(const std::string& message);
    // The error reported in the last run; empty when there was none or it has been cleared.
    const std::string& ItemError() const { return FItemError; }

    // The link handlers every port is hooked to.
    void LinkPointConnected(TLinkPoint* sender, TLinkPoint* target, TColor color);
    void LinkPointDisconnected(TLinkPoint* sender, TLinkPoint* target);
    void LinkPointConnectQuery(TLinkPoint* sender, TLinkPoint* target, bool& accept);

    // Ports in child order; the item owns them.
    const std::vector<std::unique_ptr<TLinkPoint>>& Ports() const { return FPorts; }
    TLinkPoint* FindPort(const std::string& linkName) const;

    TStructure* Structure() const { return FStructure; }
    // The registry row of the item's kind; none for a class no row makes.
    const TItemClass* Kind() const { return FKind; }
    const std::string& Name() const { return FName; }

    // The title as the frame shows it: the kind's title, with the status text during a run.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    // The kind's own title with its leading blank, e.g. " Constant".
    const std::string& Title() const { return FTitle; }

    // Place and size in workspace coordinates; SetBounds keeps the size within the limits.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetBounds(int left, int top, int width, int height);
    void SetPosition(int left, int top) { SetBounds(left, top, FWidth, FHeight); }
    void SetSize(int width, int height) { SetBounds(FLeft, FTop, width, height); }
    // The size the kind made the item with, before any load or resize: what its panel's controls
    // are laid out against.
    int DesignWidth() const { return FDesignWidth; }
    int DesignHeight() const { return FDesignHeight; }
    // Size limits; 0 for a maximum means none.
    int MinWidth = ItemFloor.Width;
    int MinHeight = ItemFloor.Height;
    int MaxWidth = 0;
    int MaxHeight = 0;
    bool ShowResizeGrip = false;
    int ClampWidth(int width) const;
    int ClampHeight(int height) const;

    std::string StatusText;
    TTextCollector Collected;
    std::string SavedTitle;

protected:
    // For the kinds' constructors: the title and the initial size of the panel.
    void SetTitle(const std::string& title);
    void SetInitialSize(int width, int height);
    // The port of the kind's geometry of that link name; raises EError when it has none, a fault of
    // the kind's own.
    TLinkPoint* DeclaredPort(const std::string& linkName) const;
    TLinkPoint* AddPort(TLinkPointType type, const std::string& linkName, const std::string& caption,
                        int left, int top, int width, int height, TAnchors anchors = akLeft | akTop);
    // Removes a port after dropping its link.
    void RemovePort(TLinkPoint* port);
    // Links upstream straight to downstream when both ports are linked (for ItemDeleting).
    static void BridgeLinks(TLinkPoint* input, TLinkPoint* output);
    // How a message says that the item held more than the budget, limit being the budget as text:
    // what it holds, and what to use instead where there is something better.
    virtual std::string OverBudgetText(const std::string& limit) const;
    // The item pulls its input inside its own GetData, so it pulls for as long as its consumers
    // do, whether it is still in the run or not.
    bool PassesOn = false;

private:
    friend class TStructure;
    friend class TRunEngine;
    std::vector<std::unique_ptr<TLinkPoint>> FPorts;
    TStructure* FStructure = nullptr;
    const TItemClass* FKind = nullptr;
    std::string FName;
    std::string FTitle = " BaseItem";
    std::string FCaption = " BaseItem";
    void ShowChangedStatus();
    void Announce(TItemAspects aspects);
    bool ConsumerLeft(const TBaseItem* consumer) const;
    void StepsDone() override;
    void ChangeHeld(size_t bytes);
    [[noreturn]] void OverBudget(size_t bytes);
    // Whether the structure has observers: its own flag, once the item is adopted.
    static const bool NoObservers;
    const bool* FObserved = &NoObservers;
    void ClearItemError();
    // Answers a pull through its port peer, marked as answering so that a cycle is found.
    TFlowState Answer(TLinkPoint* peer, std::string& data);
    // A pull through a port whose link records what passes along it.
    [[gnu::noinline]] TFlowState PullAndNote(TLinkPoint* port, std::string& data);
    std::string FItemError;
    // The status text the caption shows, so that an unchanged status costs one comparison.
    std::string FShownStatus;
    bool FStatusShown = false;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 136;
    int FHeight = 91;
    int FDesignWidth = 136;
    int FDesignHeight = 91;
    bool FActive = false;            // in the run's active list
    bool FAnswering = false;         // inside a GetData reached through Pull
    bool FCountsPullDepth = true;    // whether a pull counts how deep pulls nest (TRunEngine)
    mutable bool FAskedGone = false; // inside ConsumersGone, which a cycle of links would repeat
    size_t FHeld = 0;
};
