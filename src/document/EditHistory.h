#pragma once

#include "framework/LinkPoint.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class TBaseItem;
class TStructure;
struct TItemClass;

// The edits of a structure, step by step, to be undone and redone. A step notes the items it
// touches as their elements in a structure file hold them (settings, place and size, number of
// ports), the items it adds and removes with their names and places in Items, and the links it
// makes and drops with their colours. Items are known by their names, so a later step still finds
// an item that an undone delete put back under its old name.
class TEditHistory {
public:
    explicit TEditHistory(TStructure& structure);
    ~TEditHistory();
    TEditHistory(const TEditHistory&) = delete;
    TEditHistory& operator=(const TEditHistory&) = delete;

    // Whether an edit would join the open step rather than begin one: with joins, an edit that has
    // the open step's name and source (typing into one control, one drag).
    bool Joins(const std::string& name, const void* source, bool joins) const {
        return FOpen && joins && source && source == FOpenSource && name == FOpen->Name;
    }
    // Begins a step, or joins the open one (Joins); true when a step began. touched: the items
    // whose state the step may change, the items it removes among them; shape: the step may add or
    // remove items or change links.
    bool Begin(const std::string& name, const void* source, bool joins,
               const std::vector<TBaseItem*>& touched, bool shape);
    // Notes what the open step did and closes it; nothing when no step is open.
    void End();
    bool IsOpen() const { return FOpen != nullptr; }
    // Whether further edits of one control or gesture may still join the open step.
    bool Joining() const { return FOpenSource != nullptr; }

    // The step still open counts as done: Undo closes it first.
    bool CanUndo() const { return FDone > 0 || FOpen != nullptr; }
    bool CanRedo() const { return !FOpen && FDone < FSteps.size(); }
    // The names of the steps Undo and Redo would take back or do again ("Delete 3 items").
    const std::string& UndoName() const;
    const std::string& RedoName() const;
    // Puts the structure back as it was before the last step done, or as it was after the next one
    // undone. The structure is unmodified exactly when it is back where it was saved.
    void Undo();
    void Redo();

    // The structure as it stands is the one saved (or loaded, or new).
    void MarkClean();
    // Forgets every step: a load or New.
    void Clear();

private:
    struct TItemState {
        std::string Name;
        const TItemClass* Kind = nullptr;
        size_t Index = 0;
        std::string Element;
    };
    struct TLinkState {
        std::string ItemA;
        size_t PortA = 0;
        std::string ItemB;
        size_t PortB = 0;
        TColor Color = 0;
    };
    struct TStep {
        std::string Name;
        // The touched items' states before the step, by name; after it, those that changed.
        std::map<std::string, TItemState> Before;
        std::vector<std::pair<TItemState, TItemState>> Changed;
        std::vector<TItemState> Added, Removed;
        bool Shape = false;
        // While a shape step is open: the items and links before it. Once closed: what it changed.
        std::unordered_set<std::string> NamesBefore;
        std::vector<TLinkState> LinksBefore;
        std::vector<TLinkState> Made, Dropped;
    };

    TItemState StateOf(TBaseItem& item) const;
    std::vector<TLinkState> Links() const;
    std::unordered_set<std::string> Names() const;
    void Note(TStep& step) const;
    static std::string Key(const TLinkState& link);
    static std::unordered_set<std::string> Keys(const std::vector<TLinkState>& links);
    void Apply(const TStep& step, bool forward);
    TLinkPoint* PortOf(const std::string& item, size_t index) const;
    void DropLinks(const std::vector<TLinkState>& links);
    void MakeLinks(const std::vector<TLinkState>& links);
    void RemoveItems(const std::vector<TItemState>& items);
    void CreateItems(const std::vector<TItemState>& items);

    TStructure& FStructure;
    std::vector<std::unique_ptr<TStep>> FSteps;
    size_t FDone = 0;             // steps done; the ones after are undone, waiting for Redo
    long FClean = 0;              // steps done when the structure was saved; -1 when that state is gone
    std::unique_ptr<TStep> FOpen; // the step being recorded
    const void* FOpenSource = nullptr;
};
