/*
 * Runs Repeat and Limit between scripted sources and a recorder, and compares the states and
 * entries that come out, written as one line of text. TCounted builds the chain: one source feeds
 * the input, an optional second one feeds the count, and the recorder pulls from the output. For
 * Repeat the count entries set how many copies of the input come out; for Limit each one grants a
 * single pull. Build has to be called before a run, since it creates the items and attaches the
 * host.
 */
#include "StreamHelpers.h"
#include "items/Index.h"
#include "items/Limit.h"
#include "items/Repeat.h"

#include <gtest/gtest.h>

namespace {

// Build one item per object: Input and Recorder have no value until Build sets them, and a Count
// left from an earlier call would be linked again.
struct TCounted {
    TStructure Structure{TestRegistry()};
    TStopAfter Host;
    TScriptItem* Input;
    TScriptItem* Count = nullptr;
    TRecorderItem* Recorder;

    // A null count leaves the count input unlinked.
    template <class T> T* Build(const TScript& input, const TScript* count) {
        Host.Structure = &Structure;
        // Bounds a run that wouldn't end by itself. It then finishes with "Aborted by user"
        // instead of "Done", so an item that waits forever fails its test rather than hanging it.
        Host.Limit = 200;
        Structure.Engine().Host = &Host;
        Input = MakeSource(Structure, input);
        if (count) Count = MakeSource(Structure, *count);
        T* item = Structure.Create<T>();
        Input->Output->LinkTo(item->lpInput);
        if (Count) Count->Output->LinkTo(item->lpIndex);
        Recorder = RecordFrom(Structure, item->lpOutput);
        return item;
    }
};

const TScript Ab = Entries({"a", "b"});

} // namespace

// With n count entries, n at least 1, the input comes out n + 1 times: the original and one copy
// per entry. No entries at all give no output, not one copy. An unlinked count gives two copies.
TEST(Repeat, Copies) {
    const TScript oneCount = {{TFlowState::OnlyItem, "c1"}};
    const TScript twoCounts = Entries({"c1", "c2"});
    const TScript noCount = {};
    // Only the entry counts, not the two waiting answers before it: the result is two copies of a,
    // as with a single count entry.
    const TScript waitingCount = {
        {TFlowState::NoneYet, ""}, {TFlowState::NoneOnce, ""}, {TFlowState::OnlyItem, "c"}};
    const TScript onlyA = {{TFlowState::OnlyItem, "a"}};
    // The script ends without a LastItem, so the item learns of the end only from a later
    // OutOfItems. That pull yields the NoneYet between the two copies, and the second a keeps its
    // OneItem.
    const TScript openA = {{TFlowState::OneItem, "a"}};
    const TScript withNoneOnce = {
        {TFlowState::OneItem, "a"}, {TFlowState::NoneOnce, ""}, {TFlowState::LastItem, "b"}};
    struct TCase {
        const char* Name;
        TScript Input;
        const TScript* Count;
        std::string Stream;
    };
    // End states move to the last copy: with an input of OnlyItem:a and two count entries, the
    // first two copies come as OneItem and only the third as LastItem.
    const TCase cases[] = {
        {"one count entry, two copies", Ab, &oneCount, "OneItem:a OneItem:b OneItem:a LastItem:b OutOfItems"},
        {"two count entries, three copies", onlyA, &twoCounts, "OneItem:a OneItem:a LastItem:a OutOfItems"},
        {"a count without entries, no copy", Ab, &noCount, "OutOfItems"},
        {"waiting count", onlyA, &waitingCount, "OneItem:a LastItem:a OutOfItems"},
        {"input ending with OutOfItems", openA, &oneCount, "OneItem:a NoneYet OneItem:a OutOfItems"},
        {"no count link, two copies", Ab, nullptr, "OneItem:a OneItem:b OneItem:a OneItem:b OutOfItems"},
        {"recorded NoneOnce is replayed", withNoneOnce, &oneCount,
         "OneItem:a NoneOnce OneItem:b OneItem:a NoneOnce LastItem:b OutOfItems"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCounted run;
        run.Build<TRepeatItem>(c.Input, c.Count);
        EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
        // True keeps the waiting answers, which Stream() leaves out. Only those at the front are
        // cut off below, 8 being the length of "NoneYet " with its space; a NoneYet between
        // entries is still compared.
        std::string withWaits = run.Recorder->Stream(true);
        // The NoneYet answers while the item waits for its count depend on the pass order.
        while (withWaits.rfind("NoneYet ", 0) == 0)
            withWaits.erase(0, 8);
        EXPECT_EQ(withWaits, c.Stream);
        // The case is recognized by the address of its count script.
        if (c.Count == &noCount) {
            EXPECT_EQ(run.Input->Next, 0u) << "the input is never asked";
        }
    }
}

TEST(Repeat, WithoutAConsumerOrInputItIsDoneAtOnce) {
    TCounted run;
    auto* item = run.Build<TRepeatItem>(Ab, nullptr);
    // Linking to null unlinks. With nobody to pull, the run is over after its first pass.
    item->lpOutput->LinkTo(nullptr);
    EXPECT_EQ(run.Structure.Engine().RunExecute().Passes, 1);
    std::string data;
    item->lpInput->LinkTo(nullptr);
    // Called directly, outside a run, because no consumer is left to ask.
    EXPECT_EQ(item->GetData(item->lpOutput, data), TFlowState::OutOfItems);
}

// Pulled is how far the source's script was read. It shows that the item asks no further than it
// is granted: with one count entry, b stays unread.
TEST(Limit, LetsOnePullThroughPerCountEntry) {
    const TScript threeCounts = Entries({"1", "2", "3"});
    const TScript fiveCounts = Entries({"1", "2", "3", "4", "5"});
    const TScript onlyCount = {{TFlowState::OnlyItem, "1"}};
    // Three grants, but the first is spent on the NoneYet, so only x and y come through.
    const TScript waitingInput = {
        {TFlowState::NoneYet, ""}, {TFlowState::OneItem, "x"}, {TFlowState::OneItem, "y"}};
    struct TCase {
        const char* Name;
        TScript Input;
        const TScript* Count;
        std::string Stream;
        size_t Pulled;
    };
    const TCase cases[] = {
        {"three of five", Entries({"e1", "e2", "e3", "e4", "e5"}), &threeCounts,
         "OneItem:e1 OneItem:e2 OneItem:e3 OutOfItems", 3},
        {"more counts than entries", Ab, &fiveCounts, "OneItem:a OneItem:b OutOfItems", 2},
        {"an only count entry", Ab, &onlyCount, "OneItem:a OutOfItems", 1},
        {"a grant that meets NoneYet lets nothing through", waitingInput, &threeCounts,
         "OneItem:x OneItem:y OutOfItems", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCounted run;
        run.Build<TLimitItem>(c.Input, c.Count);
        EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
        EXPECT_EQ(run.Recorder->Stream(), c.Stream);
        EXPECT_EQ(run.Input->Next, c.Pulled);
    }
}

// Five grants meet two entries: the first two let a and b through, and the other three answer
// NoneYet before the end. The text is searched for, not compared whole, so that other answers may
// precede it.
TEST(Limit, EachGrantAfterTheInputEndedAnswersNoneYet) {
    const TScript fiveCounts = Entries({"1", "2", "3", "4", "5"});
    TCounted run;
    run.Build<TLimitItem>(Ab, &fiveCounts);
    run.Structure.Engine().RunExecute();
    std::string stream = run.Recorder->Stream(true);
    EXPECT_NE(stream.find("OneItem:a OneItem:b NoneYet NoneYet NoneYet OutOfItems"), std::string::npos)
        << stream;
}

TEST(Limit, WithoutACountLinkItGrantsNothingAndTheRunGoesOn) {
    TCounted run;
    run.Build<TLimitItem>(Ab, nullptr);
    // Set after Build, which puts 200 here.
    run.Host.Limit = 10;
    EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Aborted by user");
    // 15 characters are exactly two NoneYet with the space between them.
    EXPECT_EQ(run.Recorder->Stream(true).substr(0, 15), "NoneYet NoneYet");
    EXPECT_EQ(run.Input->Next, 0u);
}

// The index has no count to end its numbers; the output ends because the three grants are used up.
// Format 1 writes them with six digits here.
TEST(Limit, IndexWithoutACountBehindALimitGivesAsManyNumbersAsGrants) {
    TStructure structure(TestRegistry());
    auto* index = structure.Create<TIndexItem>();
    index->SetFormat(1);
    auto* count = MakeSource(structure, Entries({"1", "2", "3"}));
    auto* limit = structure.Create<TLimitItem>();
    index->lpOutput->LinkTo(limit->lpInput);
    count->Output->LinkTo(limit->lpIndex);
    auto* recorder = RecordFrom(structure, limit->lpOutput);
    EXPECT_EQ(structure.Engine().RunExecute().Message, "Done");
    EXPECT_EQ(recorder->Stream(), "OneItem:000001 OneItem:000002 OneItem:000003 OutOfItems");
}

TEST(RepeatLimit, PortsAndBridging) {
    for (bool repeat : {true, false}) {
        SCOPED_TRACE(repeat ? "repeat" : "limit");
        TStructure structure(TestRegistry());
        auto* source = structure.Create<TScriptItem>();
        auto* counter = structure.Create<TScriptItem>();
        // Repeat and Limit each declare their own ports, so the checks below work through pointers
        // to the common types.
        TBaseItem* item;
        TLinkPoint *input, *output, *index;
        if (repeat) {
            auto* r = structure.Create<TRepeatItem>();
            item = r, input = r->lpInput, output = r->lpOutput, index = r->lpIndex;
        } else {
            auto* l = structure.Create<TLimitItem>();
            item = l, input = l->lpInput, output = l->lpOutput, index = l->lpIndex;
        }
        EXPECT_EQ(item->Title(), repeat ? " Repeat" : " Limit");
        EXPECT_EQ(item->Width(), 121);
        EXPECT_EQ(item->MinHeight, 81);
        EXPECT_EQ(index->LinkName, "index");
        EXPECT_EQ(index->Caption, "count");
        auto* recorder = RecordFrom(structure, output);
        source->Output->LinkTo(input);
        counter->Output->LinkTo(index);
        // The item and its ports are gone after this, so only the neighbours are examined. The
        // source is joined to the recorder, while the count source is left unlinked.
        structure.DestroyItem(item);
        EXPECT_EQ(source->Output->Peer(), recorder->Input);
        EXPECT_FALSE(counter->Output->IsLinked());
    }
}
