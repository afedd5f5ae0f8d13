// The structure's own state is announced as its content is: the modified mark when it changes, and
// the selection with the items that joined or left it.
#include "TestItems.h"
#include "document/EditHistory.h"
#include "document/StructureFile.h"
#include "items/Viewer.h"

#include <gtest/gtest.h>

namespace {

// Keeps a copy of each announcement in the order it comes. It registers in the constructor and
// removes itself in the destructor through the reference it holds, so a test must declare it after
// the structure: locals are destroyed in reverse order, and the structure has to be there still.
class TStateRecorder : public TStructureObserver {
public:
    explicit TStateRecorder(TStructure& structure) : FStructure(structure) { FStructure.AddObserver(this); }
    ~TStateRecorder() override { FStructure.RemoveObserver(this); }
    void ModifiedChanged(bool modified) override { Modified.push_back(modified); }
    void SelectionChanged(const std::vector<TBaseItem*>& changed) override { Selections.push_back(changed); }
    std::vector<bool> Modified;
    std::vector<std::vector<TBaseItem*>> Selections;

private:
    TStructure& FStructure;
};

} // namespace

// Creating the viewer sets the mark; the wrap and the move find it set already and announce
// nothing. Loading clears the mark, and the move after it sets it again, so the record grows from
// {true} to {true, false} to {true, false, true}.
TEST(StructureState, TheModifiedMarkIsAnnouncedOnlyWhenItChanges) {
    TStructure structure(StandardRegistry());
    TStateRecorder recorder(structure);
    auto* viewer = structure.Create<TViewerItem>();
    viewer->SetWordWrap(true);
    viewer->SetPosition(40, 40);
    EXPECT_EQ(recorder.Modified, std::vector<bool>{true}) << "one change of the mark for three edits";
    LoadStructureFromText(structure, "<swData><item class=\"viewer\"/></swData>");
    EXPECT_EQ(recorder.Modified, (std::vector<bool>{true, false}));
    structure.Items[0]->SetPosition(5, 5);
    EXPECT_EQ(recorder.Modified, (std::vector<bool>{true, false, true}));
}

TEST(StructureState, UndoneToTheSavedStateTheStructureIsUnmodifiedAndSaysSo) {
    TStructure structure(StandardRegistry());
    TEditHistory history(structure);
    auto* viewer = structure.Create<TViewerItem>();
    structure.SetModified(false);
    history.MarkClean();
    // Attached only after the creation and the clean mark, so the record starts with the edit made
    // between Begin and End.
    TStateRecorder recorder(structure);
    history.Begin("Change", nullptr, false, {viewer}, false);
    viewer->SetWordWrap(true);
    history.End();
    // Undo returns to the state MarkClean noted, which takes the mark off; Redo leaves that state
    // and sets it again.
    history.Undo();
    EXPECT_EQ(recorder.Modified, (std::vector<bool>{true, false}));
    history.Redo();
    EXPECT_EQ(recorder.Modified, (std::vector<bool>{true, false, true}));
}

TEST(StructureState, TheSelectionTellsWhichItemsJoinedOrLeftIt) {
    TStructure structure(StandardRegistry());
    auto* a = structure.Create<TViewerItem>();
    auto* b = structure.Create<TViewerItem>();
    auto* c = structure.Create<TViewerItem>();
    TStateRecorder recorder(structure);
    structure.Select(a, false);
    structure.Select(b, true);
    structure.Select(c, false);
    structure.SetSelection({a, c});
    structure.ClearSelection();
    // Nothing is selected any more, so this second call announces nothing: six calls, five lists.
    structure.ClearSelection();
    using TItems = std::vector<TBaseItem*>;
    // A replaced selection is announced as the old items followed by the new ones, so an item in
    // both comes twice: going from {c} to {a, c} gives {c, a, c}. Adding b to the selection
    // announces b alone.
    EXPECT_EQ(recorder.Selections, (std::vector<TItems>{{a}, {b}, {a, b, c}, {c, a, c}, {a, c}}));
    EXPECT_TRUE(structure.Selection().empty());
    // An item that goes leaves the selection without a word: its views go with it.
    structure.Select(b, false);
    // The sixth list is the {b} of the Select above; destroying the item empties the selection but
    // adds no list.
    structure.DestroyItem(b);
    EXPECT_TRUE(structure.Selection().empty());
    EXPECT_EQ(recorder.Selections.size(), 6u);
}
