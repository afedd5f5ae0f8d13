/*
 * Drives probe items through the protocol that hands over input in parts, and structures through
 * creating, linking, selecting and deleting items. The protocol tests call an item directly
 * between RunStart and RunEnd, with no structure around it. The structure tests work through raw
 * pointers to items the structure holds, so a pointer is good only until its item is destroyed.
 * Item numbering and the palette are state outside any one structure, which is why some tests let
 * a structure go out of scope before checking.
 */
#include "TestItems.h"

#include <gtest/gtest.h>

// The state passed with each part decides what happens to it: OneItem and LastItem add their text,
// NoneYet and NoneOnce add nothing, and OutOfItems ends the input without its own text, so "one",
// "two", "junk" gives "onetwo".
TEST(FlowProtocol, CollectInputFoldsAMultipleInput) {
    struct TCase {
        const char* Name;
        std::vector<std::pair<TFlowState, std::string>> Feed;
        std::vector<bool> Ready;
        std::string Result;
    };
    const TCase cases[] = {
        {"ends with LastItem",
         {{TFlowState::OneItem, "one"}, {TFlowState::OneItem, "two"}, {TFlowState::LastItem, "three"}},
         {false, false, true},
         "onetwothree"},
        {"ends with OutOfItems",
         {{TFlowState::OneItem, "one"}, {TFlowState::OneItem, "two"}, {TFlowState::OutOfItems, "junk"}},
         {false, false, true},
         "onetwo"},
        {"waits through NoneYet and NoneOnce",
         {{TFlowState::NoneYet, ""},
          {TFlowState::OneItem, "a"},
          {TFlowState::NoneOnce, ""},
          {TFlowState::LastItem, "b"}},
         {false, false, false, true},
         "ab"},
        {"single value", {{TFlowState::OnlyItem, "x"}}, {true}, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TProbeItem item;
        item.RunStart();
        std::string data;
        bool ready = false;
        for (size_t i = 0; i < c.Feed.size(); ++i) {
            // The buffer is overwritten before every call, so the joined text can only come from
            // what the item has kept; CollectInput writes it back into data on the call that
            // reports ready.
            data = c.Feed[i].second;
            EXPECT_EQ(item.CollectInput(c.Feed[i].first, data, ready), c.Ready[i]) << "step " << i;
        }
        EXPECT_EQ(data, c.Result);
        EXPECT_EQ(item.StatusText, "");
    }
}

TEST(FlowProtocol, CollectInputStatusTextsAndOnlyItemLeavesCollectedEmpty) {
    TProbeItem item;
    item.RunStart();
    std::string data = "part";
    // Starts as true so that the check below shows the call itself clearing the flag.
    bool ready = true;
    item.CollectInput(TFlowState::NoneYet, data, ready);
    EXPECT_EQ(item.StatusText, "(waiting...)");
    EXPECT_FALSE(ready);
    item.CollectInput(TFlowState::OneItem, data, ready);
    EXPECT_EQ(item.StatusText, "merging...");

    // A fresh item is needed because the first one is in the middle of a merge. A value sent as
    // OnlyItem stays in data and never passes through Collected.
    TProbeItem only;
    only.RunStart();
    data = "x";
    EXPECT_TRUE(only.CollectInput(TFlowState::OnlyItem, data, ready));
    EXPECT_TRUE(only.Collected.Empty());
}

// An empty status adds no separator to the title, and RunEnd takes the status off again although
// StatusText is still set.
TEST(FlowProtocol, ShowStatusPutsTheStatusBehindTheSavedTitle) {
    TProbeItem item;
    item.RunStart();
    item.ShowStatus();
    EXPECT_EQ(item.Caption(), " Probe");
    item.StatusText = "merging...";
    item.ShowStatus();
    EXPECT_EQ(item.Caption(), " Probe - merging...");
    item.RunEnd();
    EXPECT_EQ(item.Caption(), " Probe");
}

TEST(FlowProtocol, ItemNamesCountUpAcrossStructures) {
    // The counter is shared by the whole process and earlier tests may have moved it, so the
    // expected names are relative to its present value.
    int before = BaseItemCount;
    {
        // This structure is gone before the second one starts, yet its number is not given out
        // again: the next item gets before + 2.
        TStructure first(TestRegistry());
        EXPECT_EQ(first.Create<TProbeItem>()->Name(), "BaseItemCount_" + std::to_string(before + 1));
    }
    TStructure second(TestRegistry());
    EXPECT_EQ(second.Create<TProbeItem>()->Name(), "BaseItemCount_" + std::to_string(before + 2));
}

TEST(FlowProtocol, ConstructionAndDestructionOrder) {
    // Declared before the structure so that it outlives it; the item writes here through a plain
    // pointer.
    std::vector<std::string> journal;
    TStructure structure(TestRegistry());
    auto owned = std::make_unique<TProbeItem>();
    // Journal and label must be set before Adopt, since the "created" entry is written during that
    // call.
    owned->Journal = &journal;
    owned->Label = "p";
    TProbeItem* item = static_cast<TProbeItem*>(structure.Adopt(std::move(owned), nullptr, {30, 40}));
    EXPECT_EQ(item->Left(), 30);
    EXPECT_EQ(item->Top(), 40);
    EXPECT_TRUE(structure.Modified());
    ASSERT_EQ(structure.Items.size(), 1u);
    EXPECT_EQ(journal, std::vector<std::string>{"p:created"});
    // Ports are hooked: the connection rule answers through the item.
    EXPECT_FALSE(item->Input->AcceptsDrop(item->Output));

    // Cleared so that the last check shows the deletion, not the adoption, marking the structure
    // as modified.
    structure.SetModified(false);
    structure.Select(item, true);
    structure.QueueDelete(item);
    // Queued twice on purpose: the journal must show a single "p:deleting". After the flush, item
    // points to a destroyed object and is not used again.
    structure.QueueDelete(item);
    structure.FlushDeleteQueue();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:created", "p:deleting"}));
    EXPECT_TRUE(structure.Items.empty());
    EXPECT_TRUE(structure.Selection().empty());
    EXPECT_TRUE(structure.DeleteQueue.empty());
    EXPECT_TRUE(structure.Modified());
}

TEST(FlowProtocol, ClearStructureLeavesNoItemNoLinkAndAFreePalette) {
    {
        // The inner block makes the structure's destructor run before the palette is checked for
        // the last time.
        TStructure structure(TestRegistry());
        auto* a = structure.Create<TProbeItem>();
        auto* b = structure.Create<TProbeItem>();
        auto* c = structure.Create<TProbeItem>();
        a->Output->LinkTo(b->Input);
        b->Output->LinkTo(c->Input);
        structure.SetSelection({a, c});
        EXPECT_FALSE(PaletteIsFree());
        structure.ClearStructure();
        EXPECT_TRUE(structure.Items.empty());
        EXPECT_TRUE(structure.Selection().empty());
    }
    EXPECT_TRUE(PaletteIsFree());
}

// LinkedItem works from either end of a link. Once b is destroyed only a may be looked at: its
// port has lost its peer and has the clBtnFace colour.
TEST(FlowProtocol, LinkedItemAndDestroyingUnlinksThePeers) {
    TStructure structure(TestRegistry());
    auto* a = structure.Create<TProbeItem>();
    auto* b = structure.Create<TProbeItem>();
    EXPECT_EQ(TBaseItem::LinkedItem(a->Output), nullptr);
    a->Output->LinkTo(b->Input);
    EXPECT_EQ(TBaseItem::LinkedItem(a->Output), b);
    EXPECT_EQ(TBaseItem::LinkedItem(b->Input), a);
    structure.DestroyItem(b);
    EXPECT_EQ(a->Output->Peer(), nullptr);
    EXPECT_EQ(a->Output->Color(), clBtnFace);
}
