/*
 * Checks the items that hold text at the two ends of a stream: the viewer, which joins what it
 * pulls, and the two constants, which hand out a stored value. Scripted sources feed the viewer
 * chosen flow states, and the pass counts show when it stops pulling. The later tests save and
 * reload the items' texts and wrap settings, and try their size limits.
 */
#include "TestItems.h"
#include "document/StructureFile.h"
#include "items/ConstSmall.h"
#include "items/Constant.h"
#include "items/Viewer.h"

#include <gtest/gtest.h>

namespace {

using Script = std::vector<std::pair<TFlowState, std::string>>;

} // namespace

// The viewer pulls once a pass. LastItem and OnlyItem end the stream together with their entry;
// OutOfItems brings no entry and costs a pass of its own, so two entries without a final state
// take 3 passes. NoneYet and NoneOnce add no text and also cost a pass each.
TEST(Viewer, ShowsTheStreamJoinedAndFinishesOnAFinalState) {
    struct TCase {
        const char* Name;
        Script Feed;
        std::string Shown;
        int Passes;
    };
    const TCase cases[] = {
        {"three entries",
         {{TFlowState::OneItem, "one"}, {TFlowState::OneItem, "two"}, {TFlowState::LastItem, "three"}},
         "onetwothree",
         3},
        {"ends with OutOfItems", {{TFlowState::OneItem, "one"}, {TFlowState::OneItem, "two"}}, "onetwo", 3},
        {"a single value", {{TFlowState::OnlyItem, "x"}}, "x", 1},
        {"waits through NoneYet and NoneOnce",
         {{TFlowState::NoneYet, ""}, {TFlowState::NoneOnce, ""}, {TFlowState::LastItem, "z"}},
         "z",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TStructure structure(TestRegistry());
        auto* source = structure.Create<TScriptItem>();
        auto* viewer = structure.Create<TViewerItem>();
        source->Script = c.Feed;
        source->Output->LinkTo(viewer->LinkPoint1);
        TRunResult result = structure.Engine().RunExecute();
        EXPECT_EQ(viewer->Text(), c.Shown);
        EXPECT_EQ(result.Passes, c.Passes);
        EXPECT_EQ(result.Message, "Done");
    }
}

TEST(Viewer, ARunEmptiesItAndNoneYetForeverKeepsItActiveUntilStopped) {
    TStructure structure(TestRegistry());
    TStopAfter host;
    host.Structure = &structure;
    // The first run is done after one pass, well below the limit, so only the second one is
    // stopped by it.
    host.Limit = 50;
    structure.Engine().Host = &host;
    auto* source = structure.Create<TScriptItem>();
    auto* viewer = structure.Create<TViewerItem>();
    source->Script = {{TFlowState::OnlyItem, "old"}};
    source->Output->LinkTo(viewer->LinkPoint1);
    structure.Engine().RunExecute();
    ASSERT_EQ(viewer->Text(), "old");
    // Far more answers than the 50 passes allowed, so the script can't run out and end the stream
    // before the stop.
    source->Script.assign(1000, {TFlowState::NoneYet, ""});
    // The first run moved the script's position on; the new script has to be read from its start.
    source->Next = 0;
    TRunResult result = structure.Engine().RunExecute();
    // The "old" of the first run is gone although no new entry came, so it is the start of a run
    // that empties the viewer, not the first entry.
    EXPECT_EQ(viewer->Text(), "");
    EXPECT_EQ(result.Passes, 50);
    EXPECT_EQ(result.Message, "Aborted by user");
}

TEST(Constant, HandsOutItsCurrentTextOnEveryPull) {
    TStructure structure(TestRegistry());
    auto* constant = structure.Create<TConstantItem>();
    auto* viewer = structure.Create<TViewerItem>();
    constant->LinkPoint1->LinkTo(viewer->LinkPoint1);
    // An empty constant still answers OnlyItem and must overwrite what the caller's string held.
    std::string data = "stale";
    EXPECT_EQ(constant->GetData(constant->LinkPoint1, data), TFlowState::OnlyItem);
    EXPECT_EQ(data, "");
    constant->SetText("edited");
    TRunResult result = structure.Engine().RunExecute();
    EXPECT_EQ(viewer->Text(), "edited");
    EXPECT_EQ(result.Passes, 1);
}

// The texts hold what XML handling loses most easily: CR, a tab, and spaces at either end.
TEST(Constant, StoredFormsOfBothConstantsAndTheViewer) {
    TStructure structure(TestRegistry());
    auto* constant = structure.Create<TConstantItem>();
    constant->SetText("a\r\nb\rc\t ");
    constant->SetWordWrap(true);
    auto* tiny = structure.Create<TTinyConstItem>();
    tiny->SetValue(" one line ");
    auto* viewer = structure.Create<TViewerItem>();
    viewer->SetWordWrap(true);
    std::string saved = SaveStructureToText(structure);
    // An XML parser turns a literal CR, or CR LF, into LF, so each CR is written as a character
    // reference while the LF stays as it is.
    EXPECT_NE(saved.find("<value wrap=\"1\">a&#13;\nb&#13;c\t </value>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<value> one line </value>"), std::string::npos) << saved;
    // The viewer's wrap setting is an attribute beside its size, whereas the constant keeps its
    // own on the value element.
    EXPECT_NE(saved.find("height=\"194\" wrap=\"1\""), std::string::npos) << saved;

    TStructure loaded(TestRegistry());
    LoadStructureFromText(loaded, saved);
    // The casts below rely on the items coming back in the order they were created, and the
    // indexes on there being three; a failed assertion ends the test before they are used.
    ASSERT_EQ(loaded.Items.size(), 3u);
    EXPECT_EQ(static_cast<TConstantItem*>(loaded.Items[0])->Text(), "a\r\nb\rc\t ");
    EXPECT_TRUE(static_cast<TConstantItem*>(loaded.Items[0])->WordWrap());
    EXPECT_EQ(static_cast<TTinyConstItem*>(loaded.Items[1])->Value(), " one line ");
    EXPECT_TRUE(static_cast<TViewerItem*>(loaded.Items[2])->WordWrap());
}

// The small constant takes the width of 300 but keeps a height of 60 when asked for 200, and its
// width stops at 80 when asked for 10. The large one starts at 211 by 194 and shrinks no further
// than 154 by 82. The items are made without a structure, so the limits are their own.
TEST(Constant, SizeLimits) {
    TTinyConstItem tiny;
    tiny.SetSize(300, 200);
    EXPECT_EQ(tiny.Width(), 300);
    EXPECT_EQ(tiny.Height(), 60);
    tiny.SetSize(10, 10);
    EXPECT_EQ(tiny.Width(), 80);
    TConstantItem constant;
    EXPECT_EQ(constant.Width(), 211);
    EXPECT_EQ(constant.Height(), 194);
    constant.SetSize(1, 1);
    EXPECT_EQ(constant.Width(), 154);
    EXPECT_EQ(constant.Height(), 82);
}
