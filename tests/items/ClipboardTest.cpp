/*
 * Runs a clipboard item against a clipboard held in memory, so the tests neither need nor disturb
 * the desktop's. The item has one link point for both directions: linked from a source's output it
 * collects the input and stores it when the input ends, and linked to a consumer's input it hands
 * out the current text. The structure's Clipboard pointer has to be set before the item is run,
 * pulled or told to empty the clipboard.
 */
#include "items/Clipboard.h"
#include "TestItems.h"

#include <gtest/gtest.h>

namespace {

const TFlowState One = TFlowState::OneItem;
const TFlowState Last = TFlowState::LastItem;

} // namespace

// A final state ends the run in the pass that brings it, so three entries take 3 passes. A script
// that runs out needs one more pull to tell: the waiting case takes two empty answers, one entry
// and that pull, 4 passes in all.
TEST(Clipboard, AsASinkPutsTheWholeInputOnTheClipboardOnce) {
    struct TCase {
        const char* Name;
        TAnswers Feed;
        std::string Clipboard;
        int Passes;
    };
    const TCase cases[] = {
        {"three entries", {{One, "x"}, {One, "y"}, {Last, "z"}}, "xyz", 3},
        {"a single value", {{TFlowState::OnlyItem, "a\r\nb"}}, "a\r\nb", 1},
        {"no entries", {}, "", 1},
        {"waits", {{TFlowState::NoneYet, ""}, {One, "p"}, {TFlowState::NoneOnce, ""}}, "p", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TStructure structure(TestRegistry());
        TMemoryClipboard clipboard;
        clipboard.Text = "before";
        structure.Clipboard = &clipboard;
        auto* source = structure.Create<TScriptItem>();
        auto* item = structure.Create<TClipboardItem>();
        source->Script = c.Feed;
        source->Output->LinkTo(item->LinkPoint1);
        TRunResult result = structure.Engine().RunExecute();
        EXPECT_EQ(clipboard.Text, c.Clipboard);
        EXPECT_EQ(result.Passes, c.Passes);
    }
}

TEST(Clipboard, ARunStoppedBeforeTheInputIsCompleteLeavesTheClipboardAlone) {
    TStructure structure(TestRegistry());
    TStopAfter host;
    host.Structure = &structure;
    // The script needs three passes, so the stop comes with "x" and "y" taken and "z" still to
    // come. The old text must survive, which it could not if entries were written as they arrive.
    host.Limit = 2;
    structure.Engine().Host = &host;
    TMemoryClipboard clipboard;
    clipboard.Text = "before";
    structure.Clipboard = &clipboard;
    auto* source = structure.Create<TScriptItem>();
    auto* item = structure.Create<TClipboardItem>();
    source->Script = {{One, "x"}, {One, "y"}, {Last, "z"}};
    source->Output->LinkTo(item->LinkPoint1);
    EXPECT_EQ(structure.Engine().RunExecute().Message, "Aborted by user");
    EXPECT_EQ(clipboard.Text, "before");
}

// The first two pulls call GetData directly, with no run between them, so a text kept from the
// first pull would show up in the second.
TEST(Clipboard, AsASourceEveryPullReadsTheClipboardAfresh) {
    TStructure structure(TestRegistry());
    TMemoryClipboard clipboard;
    structure.Clipboard = &clipboard;
    auto* item = structure.Create<TClipboardItem>();
    auto* consumer = structure.Create<TRecordItem>();
    item->LinkPoint1->LinkTo(consumer->Input);
    clipboard.Text = "first";
    std::string data;
    EXPECT_EQ(item->GetData(item->LinkPoint1, data), TFlowState::OnlyItem);
    EXPECT_EQ(data, "first");
    clipboard.Text = "second";
    EXPECT_EQ(item->GetData(item->LinkPoint1, data), TFlowState::OnlyItem);
    EXPECT_EQ(data, "second");
    TRunResult result = structure.Engine().RunExecute();
    EXPECT_EQ(Describe(consumer->Got), "OnlyItem(second)");
    // OnlyItem is a final state, so the consumer is done after one pull.
    EXPECT_EQ(result.Passes, 1);
}

// With no link the item has no direction: it neither stores nor hands out anything, and the run is
// done after one pass. EmptyClipboard works outside a run.
TEST(Clipboard, UnlinkedItDoesNothingAndTheButtonEmptiesTheClipboard) {
    TStructure structure(TestRegistry());
    TMemoryClipboard clipboard;
    clipboard.Text = "kept";
    structure.Clipboard = &clipboard;
    auto* item = structure.Create<TClipboardItem>();
    TRunResult result = structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 1);
    EXPECT_EQ(clipboard.Text, "kept");
    EXPECT_EQ(item->Width(), 72);
    EXPECT_EQ(item->Height(), 64);
    item->EmptyClipboard();
    EXPECT_EQ(clipboard.Text, "");
}
