/*
 * Feeds scripted streams of flow states and texts to merge and invert items and compares what a
 * recorder behind them receives with a stream written out as text. Most cases go through one
 * helper, which links source, item and recorder and lets the engine run them. Other tests call the
 * run methods by hand to look at an item between passes, or delete items and look at the links
 * left behind. The last test works on the entry buffer alone, with texts of more than a megabyte.
 */
#include "StreamHelpers.h"
#include "items/EntryBuffer.h"
#include "items/Invert.h"
#include "items/Merge.h"

#include <gtest/gtest.h>

namespace {

// A null input makes no source, so the item runs with its input unlinked. Merge cases pass true
// for stopAtFinal because a ready merge answers OnlyItem on each pull and would give a recorder no
// OutOfItems to end on; Invert cases pass false, so their streams show the closing OutOfItems.
template <class T> std::string Through(const TScript* input, bool stopAtFinal) {
    TStructure structure(TestRegistry());
    TScriptItem* source = input ? MakeSource(structure, *input) : nullptr;
    T* item = structure.Create<T>();
    if (source) source->Output->LinkTo(item->lpInput);
    auto* recorder = RecordFrom(structure, item->lpOutput);
    recorder->StopAtFinal = stopAtFinal;
    EXPECT_EQ(structure.Engine().RunExecute().Message, "Done");
    EXPECT_FALSE(recorder->DataTouched);
    return recorder->Stream();
}

} // namespace

TEST(Merge, FoldsTheInputIntoOneValue) {
    const TScript xyz = Entries({"x", "y", "z"});
    // This script has no final entry, so the end shows only as OutOfItems once it is used up. The
    // wait between the two entries adds nothing: "x" and "y" give "xy".
    const TScript open = {{TFlowState::OneItem, "x"}, {TFlowState::NoneOnce, ""}, {TFlowState::OneItem, "y"}};
    const TScript only = {{TFlowState::OnlyItem, "x"}};
    const TScript none = {};
    const TScript lines = {
        {TFlowState::OneItem, "a\r\n"}, {TFlowState::OneItem, ""}, {TFlowState::LastItem, "b"}};
    struct TCase {
        const char* Name;
        const TScript* Input;
        std::string Stream;
    };
    // An empty script and an unlinked input still give one OnlyItem with an empty text, not a bare
    // OutOfItems. Texts are joined as they are: "a\r\n", "" and "b" make "a\r\nb", with no
    // separator added and no line break trimmed.
    const TCase cases[] = {
        {"last item", &xyz, "OnlyItem:xyz"},
        {"ends with OutOfItems", &open, "OnlyItem:xy"},
        {"only item", &only, "OnlyItem:x"},
        {"nothing", &none, "OnlyItem:"},
        {"unlinked input", nullptr, "OnlyItem:"},
        {"line breaks and empty entries", &lines, "OnlyItem:a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Through<TMergeItem>(c.Input, true), c.Stream);
    }
}

TEST(Merge, AnswersNoneYetUntilReadyThenTheSameValueEveryTime) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, Entries({"a", "b"}));
    auto* merge = structure.Create<TMergeItem>();
    source->Output->LinkTo(merge->lpInput);
    RecordFrom(structure, merge->lpOutput);
    merge->RunStart();
    std::string data = "kept";
    // Starts as true because an unfinished pass has to clear it.
    bool done = true;
    merge->RunPass(done);
    EXPECT_FALSE(done);
    // No engine runs here, so the test itself asks for the status to be shown before it reads the
    // caption.
    merge->ShowStatus();
    EXPECT_EQ(merge->Caption(), " Merge - merging...");
    EXPECT_EQ(merge->GetData(merge->lpOutput, data), TFlowState::NoneYet);
    EXPECT_EQ(data, "kept");
    // The first pass left the flag false. The assignment yields the variable itself, so the pass
    // receives it as true and can still clear it.
    merge->RunPass(done = true);
    EXPECT_TRUE(done);
    EXPECT_EQ(merge->StatusText, "");
    // Pulling does not use the value up: the second pull gets "ab" again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(merge->GetData(merge->lpOutput, data), TFlowState::OnlyItem);
        EXPECT_EQ(data, "ab");
    }
    merge->RunEnd();
    EXPECT_EQ(merge->Caption(), " Merge");
}

// The states follow the new order, not the one in which entries came: z arrives as LastItem and
// leaves as OneItem, while x arrives as OneItem and leaves as LastItem. A single entry leaves as
// OnlyItem, even if it came as LastItem.
TEST(Invert, HandsTheEntriesOutBackToFront) {
    const TScript xyz = Entries({"x", "y", "z"});
    const TScript only = {{TFlowState::OnlyItem, "x"}};
    const TScript open = {{TFlowState::OneItem, "x"},
                          {TFlowState::NoneYet, ""},
                          {TFlowState::NoneOnce, ""},
                          {TFlowState::OneItem, "y"}};
    const TScript none = {};
    const TScript lastAlone = {{TFlowState::LastItem, "x"}};
    struct TCase {
        const char* Name;
        const TScript* Input;
        std::string Stream;
    };
    const TCase cases[] = {
        {"three entries", &xyz, "OneItem:z OneItem:y LastItem:x OutOfItems"},
        {"only item", &only, "OnlyItem:x OutOfItems"},
        {"a single last item", &lastAlone, "OnlyItem:x OutOfItems"},
        {"ends with OutOfItems, waits are not recorded", &open, "OneItem:y LastItem:x OutOfItems"},
        {"nothing", &none, "OutOfItems"},
        {"unlinked input", nullptr, "OutOfItems"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Through<TInvertItem>(c.Input, false), c.Stream);
    }
}

TEST(Invert, WithItsOutputUnlinkedItNeverPulls) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, Entries({"a", "b"}));
    auto* invert = structure.Create<TInvertItem>();
    source->Output->LinkTo(invert->lpInput);
    EXPECT_EQ(structure.Engine().RunExecute().Passes, 1);
    // Next is the source's place in its script; 0 means that nothing was pulled.
    EXPECT_EQ(source->Next, 0u);
}

TEST(Invert, DeletingItLinksUpstreamToDownstream) {
    TStructure structure(TestRegistry());
    auto* source = structure.Create<TScriptItem>();
    auto* invert = structure.Create<TInvertItem>();
    auto* merge = structure.Create<TMergeItem>();
    auto* recorder = structure.Create<TRecorderItem>();
    source->Output->LinkTo(invert->lpInput);
    invert->lpOutput->LinkTo(merge->lpInput);
    merge->lpOutput->LinkTo(recorder->Input);
    structure.DestroyItem(invert);
    EXPECT_EQ(source->Output->Peer(), merge->lpInput);
    structure.DestroyItem(merge);
    EXPECT_EQ(source->Output->Peer(), recorder->Input);
}

// The first two texts have 5 + (1048576 - 3) bytes together, 2 more than a mebibyte, and the fifth
// is longer than two mebibytes.
TEST(EntryBuffer, KeepsTextsWholeAcrossBlocksAndGivesBackWhatIsDropped) {
    TEntryBuffer buffer;
    const size_t mib = size_t(1) << 20;
    std::vector<std::string> texts = {"first",  std::string(mib - 3, 'a'),     "",
                                      "across", std::string(2 * mib + 5, 'b'), "z"};
    // The capitals mark the end of one long text and the start of the other, where a shift within
    // a run of equal letters would not show.
    texts[1].back() = 'A';
    texts[4].front() = 'B';
    for (size_t i = 0; i < texts.size(); ++i)
        buffer.Append(i % 2 ? TFlowState::OneItem : TFlowState::NoneOnce, texts[i]);
    ASSERT_EQ(buffer.Count(), texts.size());
    std::string text;
    // The index is tested before it is lowered, so the unsigned counter goes from 5 down to 0 and
    // the loop ends without using a wrapped value.
    for (size_t i = texts.size(); i-- > 0;) {
        buffer.CopyText(i, text);
        EXPECT_EQ(text, texts[i]) << "entry " << i;
        EXPECT_EQ(buffer.State(i), i % 2 ? TFlowState::OneItem : TFlowState::NoneOnce);
    }
    buffer.SetState(0, TFlowState::LastItem);
    EXPECT_EQ(buffer.State(0), TFlowState::LastItem);
    // Entries 0 to 2 stay, so the next one appended gets index 3, where "across" was. The long
    // entry 1 must come through both steps unchanged.
    buffer.TruncateTo(3);
    buffer.Append(TFlowState::OneItem, "after");
    buffer.CopyText(3, text);
    EXPECT_EQ(text, "after");
    buffer.CopyText(1, text);
    EXPECT_EQ(text, texts[1]);
    buffer.Clear();
    EXPECT_TRUE(buffer.Empty());
}
