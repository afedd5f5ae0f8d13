/*
 * Checks how a Select item divides scripted entries between its two outputs, and what each
 * consumer hears while an entry belongs to the other. The item pulls at most one entry per pass
 * and holds it until the right consumer takes it, or drops it if that consumer is gone. The
 * expected texts therefore depend on the order in which the consumers ask, which TSelecting fixes
 * by creating Matches before Others.
 */
#include "items/Select.h"
#include "TestItems.h"

#include <gtest/gtest.h>

namespace {

const TFlowState One = TFlowState::OneItem;
const TFlowState Last = TFlowState::LastItem;

// script -> select -> "matches" and "doesn't match" consumers, in that order of Items.
struct TSelecting {
    // First member, since the items below are created in it.
    TStructure Structure{TestRegistry()};
    TScriptItem* Source = Structure.Create<TScriptItem>();
    TSelectItem* Select = Structure.Create<TSelectItem>();
    TRecordItem* Matches = Structure.Create<TRecordItem>();
    TRecordItem* Others = Structure.Create<TRecordItem>();
    TSelecting(const std::string& pattern, const TAnswers& script, bool linkMatches = true,
               bool linkOthers = true) {
        Select->Pattern.SetPattern(pattern);
        Source->Script = script;
        Source->Output->LinkTo(Select->lpInput);
        if (linkMatches) Select->lpMatch->LinkTo(Matches->Input);
        if (linkOthers) Select->lpNoMatch->LinkTo(Others->Input);
    }
};

} // namespace

// In pass 1 Matches takes x1, so Others gets NoneYet. In pass 2 the pull made for Matches brings
// y: Matches hears NoneOnce and Others gets the entry. In pass 3 Matches gets x2, the last one,
// and Others learns of the end.
TEST(Select, RoutesEachEntryToItsOutputAndTheOtherWaits) {
    TSelecting run("x", {{One, "x1"}, {One, "y"}, {Last, "x2"}});
    TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Message, "Done");
    EXPECT_EQ(Describe(run.Matches->Got), "OneItem(x1) NoneOnce() LastItem(x2)");
    EXPECT_EQ(Describe(run.Others->Got), "NoneYet() OneItem(y) OutOfItems()");
}

TEST(Select, AnEntryWaitsForASlowConsumerAndTheOtherOutputHearsNoneOnce) {
    TSelecting run("x", {{One, "a"}, {Last, "x"}});
    // Others asks only in every third pass. The held a blocks further pulls until pass 3, hence
    // three NoneOnce before x arrives in pass 4.
    run.Others->Every = 3;
    run.Structure.Engine().RunExecute();
    EXPECT_EQ(Describe(run.Matches->Got), "NoneOnce() NoneOnce() NoneOnce() LastItem(x)");
    EXPECT_EQ(Describe(run.Others->Got), "OneItem(a) OutOfItems()");
}

TEST(Select, EntriesForAGoneConsumerAreDropped) {
    struct TCase {
        const char* Name;
        bool LinkMatches, LinkOthers;
        int MatchesStopAfter;
        std::string Matches, Others;
    };
    // A stop value of -1 means that the consumer doesn't finish early. With only others linked,
    // x1, x2 and x3 each cost its consumer one NoneOnce.
    const TCase cases[] = {
        // The entry for a gone consumer is held for one pass and dropped when the other output asks.
        {"only matches linked", true, false, -1, "OneItem(x1) OneItem(x2) NoneOnce() LastItem(x3)", ""},
        {"only others linked", false, true, -1, "",
         "NoneOnce() NoneOnce() OneItem(a) NoneOnce() OutOfItems()"},
        {"matches consumer finished early", true, true, 1, "OneItem(x1)",
         "NoneYet() NoneOnce() OneItem(a) NoneOnce() OutOfItems()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSelecting run("x", {{One, "x1"}, {One, "x2"}, {One, "a"}, {Last, "x3"}}, c.LinkMatches,
                       c.LinkOthers);
        run.Matches->StopAfter = c.MatchesStopAfter;
        TRunResult result = run.Structure.Engine().RunExecute();
        EXPECT_EQ(result.Message, "Done");
        EXPECT_EQ(Describe(run.Matches->Got), c.Matches);
        EXPECT_EQ(Describe(run.Others->Got), c.Others);
    }
}

// By the time Others first asks, x1 has been dropped and a is waiting. Its record thus has no
// NoneOnce, which it would hear if the drop needed its question.
TEST(Select, AHeldEntryForAGoneConsumerIsDroppedAtTheNextPass) {
    TSelecting run("x", {{One, "x1"}, {Last, "a"}}, false, true);
    run.Others->Every = 5;
    EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
    EXPECT_EQ(Describe(run.Others->Got), "LastItem(a)");
}

// OnlyItem isn't passed on as such; the entry comes out as LastItem. The empty text is a real
// entry and matches ^$, as the state and not the text tells whether there is one.
TEST(Select, AnOnlyItemComesOutAsLastItemAndEmptyEntriesAreTested) {
    TSelecting single("^$", {{TFlowState::OnlyItem, ""}});
    single.Structure.Engine().RunExecute();
    EXPECT_EQ(Describe(single.Matches->Got), "LastItem()");
    EXPECT_EQ(Describe(single.Others->Got), "OutOfItems()");
}

// Three entries take exactly three passes, though all of them go to the same consumer.
TEST(Select, AtMostOneEntryIsPulledPerPass) {
    TSelecting run("x", {{One, "x1"}, {One, "x2"}, {Last, "x3"}}, true, false);
    TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 3);
    EXPECT_EQ(run.Source->Next, 3u);
}

TEST(Select, AnUnlinkedInputFinishesAtOnceAndAnswersOutOfItems) {
    TSelecting run("x", {});
    run.Source->Output->LinkTo(nullptr);
    TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 1);
    EXPECT_EQ(Describe(run.Matches->Got), "OutOfItems()");
    EXPECT_EQ(Describe(run.Others->Got), "OutOfItems()");
}

// The unclosed group is reported during the run, with the pattern quoted in the message.
TEST(Select, AnInvalidPatternHaltsTheRunWithTheEnginesMessage) {
    TSelecting run("(x", {{One, "x"}});
    TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_TRUE(result.Halted);
    EXPECT_NE(result.Message.find("\"(x\""), std::string::npos) << result.Message;
}

// Unlike Replace, the item leaves both neighbours unlinked when it is destroyed.
TEST(Select, DeletingItDoesNotBridge) {
    TSelecting run("x", {});
    run.Structure.DestroyItem(run.Select);
    EXPECT_FALSE(run.Source->Output->IsLinked());
    EXPECT_FALSE(run.Matches->Input->IsLinked());
}
