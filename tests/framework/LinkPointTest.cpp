/*
 * Checks how ports of items link, unlink and share the link palette. The tests create probe items
 * in a TStructure, link an Output to an Input, and read Peer and Color back from both ends, which
 * have to agree. The use counts behind the palette, LinkColorUse, are global and outlive a single
 * test. A structure therefore has to give its colours back when it is cleared or destroyed, or the
 * tests that expect a free palette or fixed colours fail. The connection rule is tested apart from
 * any structure, on two bare items.
 */
#include "TestItems.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// An item with one port of every kind, for the connection rule.
class TAllKindsItem : public TBaseItem {
public:
    // A port's index in Port is also the numeric value of its kind, so Port[2] is the port made
    // with kind 2. The rule test relies on this to use one number for both the port and the row or
    // column of its table.
    TAllKindsItem() {
        for (int kind = 0; kind <= 5; ++kind)
            Port[kind] =
                AddPort(static_cast<TLinkPointType>(kind), "p" + std::to_string(kind), "", 0, 0, 10, 10);
    }
    TLinkPoint* Port[6];
};

} // namespace

TEST(LinkPoint, PaletteHasTwentyFiveDistinctColours) {
    // The set drops duplicates, so its size reaches 25 only if no two colours are equal.
    std::set<TColor> colours(std::begin(LinkColors), std::end(LinkColors));
    EXPECT_EQ(colours.size(), 25u);
    EXPECT_EQ(LinkColors[0], 0x0000FFu);
    EXPECT_EQ(LinkColors[24], 0x808080u);
    // An unlinked port reports clBtnFace. If the palette held that colour too, a linked port could
    // look unlinked.
    EXPECT_EQ(colours.count(clBtnFace), 0u);
}

TEST(LinkPoint, ColoursGoToTheLeastUsedAndComeBack) {
    // The colours expected below are exact, so a count left over from an earlier test would shift
    // them. It is better to stop here than to report a row of misleading mismatches.
    ASSERT_TRUE(PaletteIsFree());
    TStructure structure(TestRegistry());
    std::vector<TProbeItem*> items;
    for (int i = 0; i < 28; ++i)
        items.push_back(structure.Create<TProbeItem>());
    items[0]->Output->LinkTo(items[1]->Input);
    items[1]->Output->LinkTo(items[2]->Input);
    items[2]->Output->LinkTo(items[3]->Input);
    // With all counts at zero the first link takes LinkColors[0]. That colour then has a use, so
    // the next links move on to colours with none.
    EXPECT_EQ(items[0]->Output->Color(), 0x0000FFu);
    EXPECT_EQ(items[1]->Input->Color(), 0x0000FFu);
    EXPECT_EQ(items[1]->Output->Color(), 0x00FF00u);
    EXPECT_EQ(items[2]->Output->Color(), 0xFF0000u);
    // Dropping green and linking again gives green.
    items[1]->Output->LinkTo(nullptr);
    // The link was dropped from the output's side, and the input at the other end has to lose its
    // colour as well.
    EXPECT_EQ(items[2]->Input->Color(), clBtnFace);
    items[4]->Output->LinkTo(items[5]->Input);
    EXPECT_EQ(items[4]->Output->Color(), 0x00FF00u);
    // White and silver are left out: with 23 links alive the 24th is blue again.
    for (int i = 5; i < 27; ++i)
        items[i]->Output->LinkTo(items[i + 1]->Input);
    // Three links are alive before the loop: from items 0, 2 and 4. The loop adds one each for
    // items 5 to 26, so item 24 makes the 23rd and takes the last unused colour, 25 less the two
    // pale ones. Items 25 and 26 then start a second round.
    EXPECT_EQ(items[24]->Output->Color(), 0x808080u);
    EXPECT_EQ(items[25]->Output->Color(), 0x0000FFu);
    EXPECT_EQ(items[26]->Output->Color(), 0x00FF00u);
    // Item 0's input is still free, so this link displaces nothing and takes the third colour of
    // the second round.
    items[27]->Output->LinkTo(items[0]->Input);
    EXPECT_EQ(items[27]->Output->Color(), 0xFF0000u);
    for (TProbeItem* item : items)
        EXPECT_FALSE(IsPaleLinkColor(item->Output->Color())) << item->Output->Color();
    structure.ClearStructure();
    EXPECT_TRUE(PaletteIsFree());
}

TEST(LinkPoint, OnlyWhiteAndSilverArePaleAndAStoredPaleColourStaysAsItIs) {
    std::vector<TColor> pale;
    for (TColor colour : LinkColors)
        if (IsPaleLinkColor(colour)) pale.push_back(colour);
    // The colours are gathered in palette order, so this also fixes that white comes before
    // silver.
    EXPECT_EQ(pale, (std::vector<TColor>{0xFFFFFF, 0xC0C0C0}));
    TStructure structure(TestRegistry());
    auto* out = structure.Create<TProbeItem>();
    auto* in = structure.Create<TProbeItem>();
    // A colour passed to LinkTo is used as given, even a pale one that would not be chosen for a
    // new link.
    out->Output->LinkTo(in->Input, 0xFFFFFF);
    EXPECT_EQ(in->Input->Color(), 0xFFFFFFu);
    structure.ClearStructure();
    // The counts have to balance after a link with a given colour too, not just after one whose
    // colour was chosen.
    EXPECT_TRUE(PaletteIsFree());
}

TEST(LinkPoint, ReleasingAColourOutsideThePaletteChangesNothing) {
    // Neither call has a matching use to give back. A release that lowered some count anyway would
    // leave the palette unbalanced for later links.
    ReleaseLinkColor(clBtnFace);
    ReleaseLinkColor(0x123456);
    EXPECT_TRUE(PaletteIsFree());
}

TEST(LinkPoint, ANewLinkReplacesTheOldLinksOfBothEnds) {
    TStructure structure(TestRegistry());
    auto* out = structure.Create<TProbeItem>();
    auto* in = structure.Create<TProbeItem>();
    auto* third = structure.Create<TProbeItem>();
    auto* fourth = structure.Create<TProbeItem>();
    int dropped = 0;
    struct TCounter : TStructureObserver {
        int* Dropped;
        void LinkDropped(TLinkPoint&, TLinkPoint*) override { ++*Dropped; }
    } counter;
    counter.Dropped = &dropped;
    out->Output->LinkTo(third->Input);
    fourth->Output->LinkTo(in->Input);
    // The observer is added after the two links of the setup, so it counts just what the next
    // LinkTo causes.
    structure.AddObserver(&counter);
    // Both ends are taken: out is linked to third, and in to fourth. One call therefore drops two
    // links, which is why the count below is 2.
    out->Output->LinkTo(in->Input);
    EXPECT_EQ(third->Input->Peer(), nullptr);
    EXPECT_EQ(fourth->Output->Peer(), nullptr);
    EXPECT_EQ(third->Input->Color(), clBtnFace);
    EXPECT_EQ(fourth->Output->Color(), clBtnFace);
    EXPECT_EQ(out->Output->Peer(), in->Input);
    EXPECT_EQ(in->Input->Peer(), out->Output);
    EXPECT_EQ(out->Output->Color(), in->Input->Color());
    EXPECT_EQ(dropped, 2);
    // The counter is declared after the structure and so is destroyed first. It has to be removed
    // before that, or the structure would keep the address of a dead observer.
    structure.RemoveObserver(&counter);
}

TEST(LinkPoint, DroppingAPortOnItselfUnlinksBothEnds) {
    TStructure structure(TestRegistry());
    auto* a = structure.Create<TProbeItem>();
    auto* b = structure.Create<TProbeItem>();
    a->Output->LinkTo(b->Input);
    ASSERT_TRUE(a->Output->AcceptsDrop(a->Output));
    a->Output->Drop(a->Output);
    EXPECT_FALSE(a->Output->IsLinked());
    EXPECT_FALSE(b->Input->IsLinked());
    // A second drop finds the port already unlinked and must leave it so, without giving back a
    // colour twice.
    a->Output->Drop(a->Output);
    EXPECT_FALSE(a->Output->IsLinked());
    EXPECT_TRUE(PaletteIsFree());
}

TEST(LinkPoint, RelinkingTheSamePairTakesANewColour) {
    TStructure structure(TestRegistry());
    auto* a = structure.Create<TProbeItem>();
    auto* b = structure.Create<TProbeItem>();
    a->Output->LinkTo(b->Input);
    // The same pair is linked again, this time from the input's side, so the old link is replaced
    // by a new one.
    b->Input->LinkTo(a->Output);
    EXPECT_EQ(a->Output->Peer(), b->Input);
    // The sum allows either of the first two colours for the new link, but only one use in total:
    // the old link's colour must have been given back.
    EXPECT_EQ(LinkColorUse[0] + LinkColorUse[1], 1);
}

TEST(LinkPoint, ConnectionRuleByKind) {
    using T = TLinkPointType;
    TAllKindsItem one, two;
    const T kinds[] = {T::lptUnknown,     T::lptInput,         T::lptOutput,
                       T::lptInputOutput, T::lptInputMultiple, T::lptOutputMultiple};
    // accepted[sender][target]
    const bool accepted[6][6] = {
        {1, 1, 1, 1, 1, 1}, // unknown accepts anything
        {0, 0, 1, 1, 0, 1}, // input
        {0, 1, 0, 1, 1, 0}, // output
        {1, 1, 1, 1, 1, 1}, // input/output
        {0, 0, 1, 1, 0, 1}, // input multiple
        {0, 1, 0, 1, 1, 0}, // output multiple
    };
    // The rule is not symmetric, so sender and target cannot be swapped. An unknown sender accepts
    // an input (row 0, column 1), but an input sender refuses an unknown target (row 1, column 0).
    for (int s = 0; s < 6; ++s) {
        for (int t = 0; t < 6; ++t) {
            SCOPED_TRACE("sender " + std::to_string(s) + ", target " + std::to_string(t));
            // Ties the table to the enum: if the kinds were renumbered, the rows would no longer
            // mean what their comments say.
            ASSERT_EQ(one.Port[s]->LinkPointType, kinds[s]);
            EXPECT_EQ(ConnectionAllowed(*one.Port[s], two.Port[t], false), accepted[s][t]);
            EXPECT_FALSE(ConnectionAllowed(*one.Port[s], one.Port[t], false)) << "ports of one item";
            EXPECT_FALSE(ConnectionAllowed(*one.Port[s], two.Port[t], true)) << "during a run";
        }
        // A null target stands for no partner, which is allowed when idle but refused during a run
        // like any other change of links.
        EXPECT_TRUE(ConnectionAllowed(*one.Port[s], nullptr, false));
        EXPECT_FALSE(ConnectionAllowed(*one.Port[s], nullptr, true));
    }
}

TEST(LinkPoint, BridgingOnDeleteLinksUpstreamToDownstream) {
    TStructure structure(TestRegistry());
    auto* up = structure.Create<TProbeItem>();
    auto* middle = structure.Create<TProbeItem>();
    auto* down = structure.Create<TProbeItem>();
    middle->Bridge = true;
    up->Output->LinkTo(middle->Input);
    middle->Output->LinkTo(down->Input);
    structure.DestroyItem(middle);
    EXPECT_EQ(up->Output->Peer(), down->Input);
    // Two links became one. The bridging link may have taken a third colour if it was made before
    // the old ones were released, so the first three counts are summed.
    EXPECT_EQ(LinkColorUse[0] + LinkColorUse[1] + LinkColorUse[2], 1);

    // This item has Bridge set but nothing linked to its output, so deleting it leaves no
    // downstream end to join and the upstream port just ends up unlinked.
    auto* lonely = structure.Create<TProbeItem>();
    lonely->Bridge = true;
    down->Output->LinkTo(lonely->Input);
    structure.DestroyItem(lonely);
    EXPECT_FALSE(down->Output->IsLinked());
}
