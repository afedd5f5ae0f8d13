// Undo and redo of every kind of structure edit: undone, a structure saves byte for byte as it did
// before the edit; redone, as it did after it.
#include "FrameFixture.h"
#include "TestNames.h"
#include "TextMemo.h"
#include "document/StructureFile.h"
#include "items/Constant.h"
#include "items/Join.h"

#include <QCheckBox>

#include <random>

namespace {

// Constant -> Replace -> Join input 1 -> Viewer, and a small constant beside them.
class UndoTest : public FrameTest {
public:
    UndoTest() {
        Editor.VerifyDelete = false;
        Constant = static_cast<TConstantItem*>(Add("const", 0, 0));
        Constant->SetText("a");
        Tiny = Add("tinyconst", 0, 250);
        Replace = Add("replace", 260, 0);
        Join = static_cast<TJoinItem*>(Add("join", 520, 0));
        Viewer = Add("viewer", 700, 0);
        Constant->Ports()[0]->LinkTo(Replace->Ports()[0].get());
        // Only the first input is linked here. The second stays free, and so does the small
        // constant, for the tests that make a link of their own.
        Replace->Ports()[1]->LinkTo(Join->Inputs()[0]);
        Join->lpOutput->LinkTo(Viewer->Ports()[0].get());
        // Building the structure must not be undoable, so that a test can expect an empty history
        // once its own edit is undone.
        Editor.ClearSteps();
    }
    // States are compared as the text that would be saved, so whatever the file does not hold is
    // not compared.
    std::string Saved() { return SaveStructureToText(Structure); }

    // Plain pointers to items in the structure. After an edit that deletes one, its pointer must
    // not be used again, even once undo has put the item back; look it up in Structure.Items
    // instead.
    TConstantItem* Constant;
    TBaseItem* Tiny;
    TBaseItem* Replace;
    TJoinItem* Join;
    TBaseItem* Viewer;
};

struct TEditCase {
    std::string Name;
    // Takes the fixture as an argument because the cases are listed outside any test, and each
    // test has a structure of its own.
    std::function<void(UndoTest&)> Do;
    std::string StepName;
};

class UndoEveryEdit : public UndoTest, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(UndoEveryEdit, UndoGivesTheSavedTextBeforeAndRedoTheOneAfter) {
    const std::string before = Saved();
    GetParam().Do(*this);
    // Closes the step, so that typing or a gesture still going on is complete before the text
    // after it is read.
    Editor.EndStep();
    const std::string after = Saved();
    // An edit that changed nothing would let all the comparisons below pass without proving
    // anything.
    ASSERT_NE(after, before);
    ASSERT_TRUE(Editor.CanUndo());
    EXPECT_EQ(Editor.UndoName().toStdString(), GetParam().StepName);
    Editor.Undo();
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Editor.RedoName().toStdString(), GetParam().StepName);
    Editor.Redo();
    EXPECT_EQ(Saved(), after);
    // A second undo shows that the redo left the step fit to be undone again.
    Editor.Undo();
    EXPECT_EQ(Saved(), before);
    // Proves that the whole edit was one step, also where the case types three letters or moves
    // twice.
    EXPECT_FALSE(Editor.CanUndo());
    Structure.ClearStructure();
    EXPECT_TRUE(PaletteIsFree());
}

// The result of the lookup is used without a check, so the name must be one the registry knows.
const TItemClass& KindOf(UndoTest& t, const char* name) {
    return *t.Structure.Registry().FindByName(name);
}

// Linking a port to itself is how a link is taken away, hence the viewer's port given twice for
// "Unlink". Linking the viewer to the constant, when both already have links, drops the two old
// links and makes the new one, all within one step.
INSTANTIATE_TEST_SUITE_P(
    Edits, UndoEveryEdit,
    ::testing::Values(
        TEditCase{"typing into a memo",
                  [](UndoTest& t) {
                      QTest::keyClicks(t.Control<TTextMemo>(t.Constant, "txtDisplay"), QStringLiteral("xyz"));
                  },
                  "Typing"},
        TEditCase{"a check box", [](UndoTest& t) { t.Control<QCheckBox>(t.Constant, "cbWordWrap")->click(); },
                  "Change"},
        TEditCase{"add", [](UndoTest& t) { t.Editor.AddItem(KindOf(t, "viewer"), TPoint{}); }, "Add"},
        TEditCase{"delete a bridging item",
                  [](UndoTest& t) {
                      // The item stands between the constant and the join, so undo has to bring
                      // back the links on both its sides. The flush comes before the text is read,
                      // as in every delete and cut here.
                      t.Editor.DeleteItems({t.Replace}, QString());
                      t.Editor.FlushDeletes();
                  },
                  "Delete 1 item"},
        TEditCase{"delete two linked items",
                  [](UndoTest& t) {
                      // Given in the opposite order to the one they were added in, and undo must
                      // still yield the same text.
                      t.Editor.DeleteItems({t.Viewer, t.Constant}, QString());
                      t.Editor.FlushDeletes();
                  },
                  "Delete 2 items"},
        TEditCase{"move",
                  [](UndoTest& t) {
                      // Both moves pass the same gesture and must become one step: one undo takes
                      // the small constant from 40, 290 straight back to 0, 250, not to 30, 280.
                      const int gesture = 0;
                      t.Editor.MoveItems({{t.Tiny, TPoint{30, 280}}, {t.Viewer, TPoint{730, 30}}}, &gesture);
                      t.Editor.MoveItems({{t.Tiny, TPoint{40, 290}}, {t.Viewer, TPoint{740, 40}}}, &gesture);
                  },
                  "Move"},
        TEditCase{"resize",
                  [](UndoTest& t) {
                      const int gesture = 0;
                      t.Editor.ResizeItem(*t.Viewer, 300, 300, &gesture);
                  },
                  "Resize"},
        TEditCase{"link", [](UndoTest& t) { t.Editor.Link(*t.Join->Inputs()[1], *t.Tiny->Ports()[0]); },
                  "Link"},
        TEditCase{"link replacing two links",
                  [](UndoTest& t) { t.Editor.Link(*t.Viewer->Ports()[0], *t.Constant->Ports()[0]); }, "Link"},
        TEditCase{"unlink", [](UndoTest& t) { t.Editor.Link(*t.Viewer->Ports()[0], *t.Viewer->Ports()[0]); },
                  "Unlink"},
        TEditCase{"add a port", [](UndoTest& t) { t.Editor.AddPort(*t.Join); }, "Add port"},
        TEditCase{"paste",
                  [](UndoTest& t) {
                      t.Editor.Paste(
                          t.Editor.Fragment({t.Constant, t.Replace}),
                          [](TPoint) {
                              // The point offered is ignored and a fixed one returned, so the
                              // place of the pasted items does not depend on it.
                              return TPoint{50, 400};
                          },
                          QStringLiteral("Paste"), nullptr);
                  },
                  "Paste"},
        TEditCase{"cut",
                  [](UndoTest& t) {
                      t.Editor.CutItems({t.Replace, t.Join});
                      t.Editor.FlushDeletes();
                  },
                  "Cut"},
        TEditCase{"quick add linked to an item",
                  [](UndoTest& t) {
                      // The new item and its link to the small constant count as one step, so a
                      // single undo removes both.
                      t.Editor.QuickAdd(KindOf(t, "strrev"), TPoint{0, 400}, t.Tiny);
                  },
                  "Add"}),
    TNamedCase());

TEST_F(UndoTest, RemovingAPortThatMovesALinkIsUndoneExactly) {
    // Inputs 1 and 3 linked, 2 free: removing the last port moves the third's link to the second.
    Join->AddInput();
    // Port and link are made on the items directly and not through the editor, as preparation for
    // the step under test.
    Join->Inputs()[2]->LinkTo(Tiny->Ports()[0].get());
    const std::string before = Saved();
    ASSERT_TRUE(Editor.RemovePort(*Join));
    const std::string after = Saved();
    // Index 1 is the second input, which was free before, so the link has moved there. Undo must
    // put it back on the third input and not merely add an unlinked port.
    EXPECT_TRUE(Join->Inputs()[1]->IsLinked());
    Editor.Undo();
    EXPECT_EQ(Saved(), before);
    Editor.Redo();
    EXPECT_EQ(Saved(), after);
}

TEST_F(UndoTest, BackToTheSaveIsUnmodifiedAndEveryOtherStateModified) {
    Editor.MarkSaved();
    Structure.SetModified(false);
    Editor.Link(*Join->Inputs()[1], *Tiny->Ports()[0]);
    EXPECT_TRUE(Structure.Modified());
    Editor.Undo();
    EXPECT_FALSE(Structure.Modified());
    // The history is already empty, so this second undo must do nothing.
    Editor.Undo();
    EXPECT_FALSE(Editor.CanUndo());
    Editor.Redo();
    EXPECT_TRUE(Structure.Modified());
    // A new edit after an undo forgets the steps that were undone.
    Editor.Undo();
    // The undo above left the link to be redone. Adding an item starts another course, in which
    // that redo no longer fits.
    Editor.AddItem(*Structure.Registry().FindByName("drop"), TPoint{});
    EXPECT_FALSE(Editor.CanRedo());
}

TEST_F(UndoTest, AStepAfterAnUndoneDeleteFindsTheItemPutBack) {
    Editor.DeleteItems({Replace}, QString());
    Editor.FlushDeletes();
    Editor.Undo();
    // Items stand in the order they were added: constant, small constant, replace. Index 2 is
    // therefore the deleted item, put back in its old place, while the fixture's own pointer is
    // out of date.
    TBaseItem* back = Structure.Items[2];
    const int gesture = 0;
    Editor.MoveItems({{back, TPoint{300, 50}}}, &gesture);
    Editor.EndStep();
    const std::string moved = Saved();
    // Undoing and redoing the move has to find the item that was put back.
    Editor.Undo();
    Editor.Redo();
    EXPECT_EQ(Saved(), moved);
}

TEST_F(UndoTest, UndoIsRefusedDuringARunAndValueEditsEnterTheHistory) {
    Structure.Engine().Running = true;
    QTest::keyClicks(Control<TTextMemo>(Constant, "txtDisplay"), QStringLiteral("x"));
    Editor.Undo();
    Structure.Engine().Running = false;
    EXPECT_EQ(Asker.Warnings, std::vector<std::string>{"Expression is still running, please stop first."});
    // The letter typed during the run is in the text, in front of the "a", and the refused undo
    // has not removed it. After the run the same undo does.
    EXPECT_EQ(Constant->Text(), "xa");
    Editor.Undo();
    EXPECT_EQ(Constant->Text(), "a");
}

// Two hundred edits of every kind, chosen by a seeded generator, then undone to the start and
// redone to the end.
TEST_F(UndoTest, TwoHundredRandomEditsUndoToTheStartAndRedoToTheEnd) {
    // A fixed seed and a plain remainder, since the standard fixes this generator's numbers but
    // not those of its distributions. The remainder needs n above zero.
    std::mt19937 random(20261222);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    auto anyItem = [&]() { return Structure.Items[pick(Structure.Items.size())]; };
    const std::string start = Saved();
    const char* kinds[] = {"const", "viewer", "strrev", "join", "replace", "tinyconst"};
    int gesture = 0;
    for (int edit = 0; edit < 200; ++edit) {
        // Keeps at least two items before each edit. A delete takes one, so there is always an
        // item left to pick.
        if (Structure.Items.size() < 2) Editor.AddItem(*Structure.Registry().FindByName("const"), TPoint{});
        switch (pick(8)) {
        case 0: Editor.AddItem(*Structure.Registry().FindByName(kinds[pick(6)]), TPoint{}); break;
        case 1:
            Editor.DeleteItems({anyItem()}, QString());
            Editor.FlushDeletes();
            break;
        case 2: {
            // Both may be the same item and even the same port, in which case the edit is an
            // unlink or nothing.
            TBaseItem* a = anyItem();
            TBaseItem* b = anyItem();
            if (!a->Ports().empty() && !b->Ports().empty())
                Editor.Link(*b->Ports()[pick(b->Ports().size())], *a->Ports()[pick(a->Ports().size())]);
            break;
        }
        case 3: {
            // Each move and resize gets a new number, so it is a gesture of its own.
            ++gesture;
            TBaseItem* item = anyItem();
            Editor.MoveItems({{item, TPoint{static_cast<int>(pick(900)), static_cast<int>(pick(700))}}},
                             &gesture);
            break;
        }
        case 4: {
            ++gesture;
            TBaseItem* item = anyItem();
            Editor.ResizeItem(*item, 100 + static_cast<int>(pick(200)), 60 + static_cast<int>(pick(200)),
                              &gesture);
            break;
        }
        case 5:
            // The cast gives null for an item of another kind, and the round then edits nothing.
            // So there may be fewer than 200 steps, which is why the loops at the end ask the
            // editor and do not count.
            if (auto* join = dynamic_cast<TJoinItem*>(anyItem())) {
                if (pick(2))
                    Editor.AddPort(*join);
                else
                    Editor.RemovePort(*join);
            }
            break;
        case 6:
            // The round's number makes each text new, "t17" in round 17, so setting it is a real
            // change.
            if (auto* constant = dynamic_cast<TConstantItem*>(anyItem()))
                Editor.EditValue(*constant, nullptr, false,
                                 [&] { constant->SetText("t" + std::to_string(edit)); });
            break;
        case 7:
            Editor.Paste(
                Editor.Fragment({anyItem(), anyItem()}),
                [&](TPoint) {
                    return TPoint{static_cast<int>(pick(500)), static_cast<int>(pick(500))};
                },
                QStringLiteral("Paste"), nullptr);
            break;
        }
        // Without this, an edit could join the step of the round before.
        Editor.EndStep();
    }
    const std::string end = Saved();
    while (Editor.CanUndo())
        Editor.Undo();
    EXPECT_EQ(Saved(), start);
    // Works only because nothing is edited after the undos, since a new edit would drop the steps
    // to redo.
    while (Editor.CanRedo())
        Editor.Redo();
    EXPECT_EQ(Saved(), end);
}

} // namespace
