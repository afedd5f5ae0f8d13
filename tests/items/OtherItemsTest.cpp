/*
 * Checks what comment, drop and count items keep in a saved structure or do in a run. The comment
 * tests compare the saved text and read it back. The drop and count tests feed scripted answers to
 * the items, and the number of passes and the source's place in its script tell how much was
 * pulled. A count item with a linked output counts while its consumer pulls; with the output
 * unlinked it pulls for itself in its own passes.
 */
#include "StreamHelpers.h"
#include "document/StructureFile.h"
#include "items/Comment.h"
#include "items/Count.h"
#include "items/Drop.h"

#include <gtest/gtest.h>

TEST(Comment, StoredFormAndLock) {
    TStructure structure(TestRegistry());
    auto* comment = structure.Create<TCommentItem>();
    EXPECT_TRUE(comment->StylesEnabled());
    // The text has both a CR LF pair and a lone CR. An XML reader turns either into a plain LF
    // when it stands raw in the file, so each CR is written as a character reference and only the
    // LF stays raw; that is how the text comes back unchanged.
    comment->SetText("first\r\nsecond\rthird");
    comment->SetBold(true);
    comment->SetLocked(true);
    EXPECT_FALSE(comment->StylesEnabled());
    auto* empty = structure.Create<TCommentItem>();
    empty->SetUnderline(true);
    std::string saved = SaveStructureToText(structure);
    EXPECT_NE(saved.find(
                  "<comment locked=\"1\" bold=\"1\" italic=\"0\" underline=\"0\">first&#13;\nsecond&#13;third"
                  "</comment>"),
              std::string::npos)
        << saved;
    // Without a text the element closes itself, but its four attributes are still written.
    EXPECT_NE(saved.find("<comment locked=\"0\" bold=\"0\" italic=\"0\" underline=\"1\"/>"),
              std::string::npos)
        << saved;

    TStructure loaded(TestRegistry());
    LoadStructureFromText(loaded, saved);
    // Items come back in the order in which they were created, so index 0 is the locked comment
    // and index 1 the empty one.
    auto* back = static_cast<TCommentItem*>(loaded.Items[0]);
    EXPECT_EQ(back->Text(), "first\r\nsecond\rthird");
    EXPECT_TRUE(back->Locked());
    EXPECT_TRUE(back->Bold());
    EXPECT_FALSE(back->StylesEnabled());
    EXPECT_FALSE(back->Italic());
    EXPECT_TRUE(static_cast<TCommentItem*>(loaded.Items[1])->Underline());
    EXPECT_EQ(static_cast<TCommentItem*>(loaded.Items[1])->Text(), "");
}

TEST(Comment, EditsMarkTheStructureAndARunLeavesItAlone) {
    TStructure structure(TestRegistry());
    auto* comment = structure.Create<TCommentItem>();
    EXPECT_EQ(comment->Width(), 209);
    EXPECT_EQ(comment->Height(), 130);
    EXPECT_TRUE(comment->ShowResizeGrip);
    EXPECT_TRUE(comment->Ports().empty());
    // Cleared after the item is made, so that only the style change can set it again.
    structure.SetModified(false);
    comment->SetItalic(true);
    EXPECT_TRUE(structure.Modified());
    TRunResult result = structure.Engine().RunExecute();
    // A comment has no ports and nothing to wait for, so it does not hold the run beyond its first
    // pass.
    EXPECT_EQ(result.Passes, 1);
    EXPECT_TRUE(comment->Italic());
}

TEST(Drop, PullsOneEntryPerPassToTheEnd) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, {{TFlowState::NoneYet, ""},
                                          {TFlowState::OneItem, "a"},
                                          {TFlowState::NoneOnce, ""},
                                          {TFlowState::LastItem, "b"},
                                          {TFlowState::OneItem, "never"}});
    auto* drop = structure.Create<TDropItem>();
    source->Output->LinkTo(drop->LinkPoint1);
    EXPECT_EQ(drop->Width(), 72);
    EXPECT_EQ(drop->Height(), 67);
    EXPECT_EQ(drop->LinkPoint1->LinkName, "inout");
    TRunResult result = structure.Engine().RunExecute();
    // Each answer costs a pass, waits included: NoneYet, "a", NoneOnce and "b" make 4. LastItem
    // ends the pulling, so the fifth entry stays in the script.
    EXPECT_EQ(result.Passes, 4);
    EXPECT_EQ(source->Next, 4u);
    std::string data;
    // The drop item has one port for both directions, and a pull from it yields no entries.
    EXPECT_EQ(drop->GetData(drop->LinkPoint1, data), TFlowState::OutOfItems);

    TStructure alone(TestRegistry());
    alone.Create<TDropItem>();
    EXPECT_EQ(alone.Engine().RunExecute().Passes, 1);
}

namespace {

// What the script NoneYet, x, y, z must leave in the counters. OutOfItems stays 0 because pulling
// stops at the LastItem z.
const char* const HintOfXyz = "NoneYet: 1\nNoneOnce: 0\nOnlyItem: 0\nOneItem: 2\nLastItem: 1\nOutOfItems: 0";

} // namespace

TEST(Count, CountsWhatThePullsOfItsConsumerBringAndPassesItOn) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, {{TFlowState::NoneYet, ""},
                                          {TFlowState::OneItem, "x"},
                                          {TFlowState::OneItem, "y"},
                                          {TFlowState::LastItem, "z"}});
    auto* count = structure.Create<TCountItem>();
    source->Output->LinkTo(count->lpInput);
    auto* recorder = RecordFrom(structure, count->lpOutput);
    // Without this the recorder would pull once more after z, and the OutOfItems counter would no
    // longer be 0.
    recorder->StopAtFinal = true;
    // The total is empty, not "0", as long as nothing has been counted.
    EXPECT_EQ(count->TotalText(), "");
    structure.Engine().RunExecute();
    EXPECT_EQ(recorder->Stream(true), "NoneYet OneItem:x OneItem:y LastItem:z");
    EXPECT_FALSE(recorder->DataTouched);
    // The total leaves waits out: 2 OneItem and 1 LastItem make 3, though four answers went
    // through.
    EXPECT_EQ(count->TotalText(), "3");
    EXPECT_EQ(count->HintText(), HintOfXyz);
    EXPECT_EQ(count->Caption(), " Count");
}

TEST(Count, WithItsOutputUnlinkedItPullsOneAnswerPerPass) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, {{TFlowState::NoneYet, ""},
                                          {TFlowState::OneItem, "x"},
                                          {TFlowState::OneItem, "y"},
                                          {TFlowState::LastItem, "z"}});
    auto* count = structure.Create<TCountItem>();
    source->Output->LinkTo(count->lpInput);
    count->RunStart();
    bool done = true;
    count->RunPass(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(count->StatusText, "counting...");
    // The first answer was a wait: counting has begun, so the total is shown, but no entry has
    // come yet.
    EXPECT_EQ(count->TotalText(), "0");
    count->RunEnd();
    // The pass made by hand used up the first answer. Going back to the start gives the full run
    // its four answers and so four passes; the hint then shows one NoneYet, not two, because the
    // counters start afresh with each run.
    source->Next = 0;
    TRunResult result = structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 4);
    EXPECT_EQ(count->HintText(), HintOfXyz);
    EXPECT_EQ(count->StatusText, "");
}

// One count item has an empty source and no consumer, the other a consumer and no source. The
// first pulls OutOfItems and counts it, which gives a total of "0". The second passes OutOfItems
// on to its recorder but counts nothing, so its total and hint stay empty.
TEST(Count, EndsAndUnlinkedInputs) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, {});
    auto* count = structure.Create<TCountItem>();
    source->Output->LinkTo(count->lpInput);
    auto* unfed = structure.Create<TCountItem>();
    auto* recorder = RecordFrom(structure, unfed->lpOutput);
    TRunResult result = structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 1);
    EXPECT_EQ(count->TotalText(), "0");
    EXPECT_EQ(count->Counter(TFlowState::OutOfItems), 1u);
    EXPECT_EQ(unfed->TotalText(), "");
    EXPECT_EQ(unfed->HintText(), "");
    EXPECT_FALSE(unfed->HasCounted());
    EXPECT_EQ(recorder->Stream(), "OutOfItems");
}

TEST(Count, DeletingItLinksUpstreamToDownstream) {
    TStructure structure(TestRegistry());
    auto* source = structure.Create<TScriptItem>();
    auto* count = structure.Create<TCountItem>();
    auto* recorder = structure.Create<TRecorderItem>();
    source->Output->LinkTo(count->lpInput);
    count->lpOutput->LinkTo(recorder->Input);
    // The item has one input and one output, so its two neighbours can be joined directly when it
    // goes.
    structure.DestroyItem(count);
    EXPECT_EQ(source->Output->Peer(), recorder->Input);
}
