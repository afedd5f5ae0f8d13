// The editor, the one way a user's edit reaches the structure: what it refuses during a run, and
// how it counts steps.
#include "FrameFixture.h"
#include "items/Sequence.h"

namespace {

// Deleting has a wording of its own; adding an item and changing ports share the other one.
const char DeleteRefusal[] = "Can't delete items while expression is running, please stop first.";
const char RunningRefusal[] = "Expression is still running, please stop first.";

TEST_F(FrameTest, DuringARunShapeChangesAreRefusedWithTheirWarnings) {
    TBaseItem* constant = Add("const");
    TBaseItem* viewer = Add("viewer", 300);
    auto* sequence = static_cast<TSequenceItem*>(Add("sequence", 0, 300));
    sequence->AddInput();
    const int steps = Editor.StepCount();
    // The flag alone makes the editor refuse, so no real run is needed.
    Structure.Engine().Running = true;

    EXPECT_FALSE(Editor.DeleteItems({constant}, QStringLiteral("Delete Constant?")));
    // The result of each port call is checked by itself, because an accepted add and an accepted
    // remove would cancel out in the final count of 3.
    EXPECT_FALSE(Editor.AddPort(*sequence));
    EXPECT_FALSE(Editor.RemovePort(*sequence));
    EXPECT_EQ(Editor.AddItem(*Structure.Registry().FindByName("viewer"), TPoint{}), nullptr);
    // A link drop is refused without a word.
    EXPECT_FALSE(Editor.Link(*viewer->Ports()[0], *constant->Ports()[0]));
    // Five calls but four warnings, in the order of the calls, as the link adds none.
    EXPECT_EQ(Asker.Warnings,
              (std::vector<std::string>{DeleteRefusal, RunningRefusal, RunningRefusal, RunningRefusal}));

    Structure.Engine().Running = false;
    EXPECT_EQ(Editor.StepCount(), steps);
    // The refusal comes before the question, so the user is not asked to confirm a deletion that
    // cannot happen.
    EXPECT_TRUE(Asker.Questions.empty());
    EXPECT_EQ(Structure.Items.size(), 3u);
    EXPECT_EQ(sequence->Inputs().size(), 3u);
    EXPECT_TRUE(Editor.RemovePort(*sequence));
    EXPECT_TRUE(Editor.AddPort(*sequence));
    EXPECT_EQ(sequence->Inputs().size(), 3u);
    EXPECT_TRUE(Editor.Link(*viewer->Ports()[0], *constant->Ports()[0]));
    EXPECT_EQ(Editor.LastStepName().toStdString(), "Link");
}

TEST_F(FrameTest, MovesAndResizesGoOnDuringARunAndOneGestureIsOneStep) {
    TBaseItem* a = Add("const");
    TBaseItem* b = Add("viewer", 300);
    Structure.Engine().Running = true;
    const int steps = Editor.StepCount();
    // Its address is what marks the gesture, and the value has no meaning. Calls that belong
    // together must pass the same address.
    const int gesture = 0;
    Editor.MoveItems({{a, TPoint{10, 10}}, {b, TPoint{310, 10}}}, &gesture);
    Editor.MoveItems({{a, TPoint{20, 20}}, {b, TPoint{320, 20}}}, &gesture);
    Editor.ResizeItem(*a, 250, 250, &gesture);
    Editor.ResizeItem(*a, 260, 260, &gesture);
    Editor.EndStep();
    Editor.ResizeItem(*a, 270, 270, &gesture);
    Structure.Engine().Running = false;
    // The two moves make one step and the first two resizes a second, although all four share the
    // gesture's mark. EndStep closes that one, so the last resize becomes the third.
    EXPECT_EQ(Editor.StepCount(), steps + 3);
    EXPECT_EQ(b->Left(), 320);
    EXPECT_EQ(a->Width(), 270);
}

TEST_F(FrameTest, DeletingAsksUnlessToldNotToAndCountsOneStep) {
    TBaseItem* a = Add("const");
    TBaseItem* b = Add("viewer", 300);
    Asker.Confirms = {false};
    EXPECT_FALSE(Editor.DeleteItems({a, b}, QStringLiteral("Delete 2 selected items?")));
    Editor.VerifyDelete = false;
    const int steps = Editor.StepCount();
    EXPECT_TRUE(Editor.DeleteItems({a, b}, QStringLiteral("Delete 2 selected items?")));
    EXPECT_EQ(Editor.StepCount(), steps + 1);
    EXPECT_EQ(Editor.LastStepName().toStdString(), "Delete 2 items");
    // The one question is from the first call; with VerifyDelete off the second call did not ask.
    EXPECT_EQ(Asker.Questions, std::vector<std::string>{"Delete 2 selected items?"});
    // Deleted items may wait in a queue, so it is flushed before the structure is expected to be
    // empty.
    Structure.FlushDeleteQueue();
    EXPECT_TRUE(Structure.Items.empty());
}

} // namespace
