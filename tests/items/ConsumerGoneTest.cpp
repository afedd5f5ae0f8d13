// Who is still there to take an item's entries: an item finishes once nobody will, an item that
// has left the run but still passes entries on keeps its consumers there, and a count whose
// consumer has gone counts on by itself. And what the items of a run hold together.
#include "StreamHelpers.h"
#include "items/Count.h"
#include "items/Index.h"
#include "items/Join.h"
#include "items/Limit.h"
#include "items/Select.h"
#include "items/StrUpperCase.h"
#include "items/Translate.h"
#include "items/Viewer.h"

#include <gtest/gtest.h>

namespace {

// Ends a run that would go on for ever, so that a fault fails the test instead of hanging it.
class TPassBound : public TQuietHost {
public:
    TStructure* Structure = nullptr;
    void PassCompleted(int64_t passes) override {
        if (passes >= 1000) Structure->Engine().StopRequested = true;
    }
};

struct TBoundRun {
    TStructure Structure{TestRegistry()};
    TPassBound Host;
    TBoundRun() {
        Host.Structure = &Structure;
        Structure.Engine().Host = &Host;
    }
};

} // namespace

// An endless stream of numbers, uppercased and limited to one entry: once the Limit has handed
// out its entry, nobody takes from the Uppercase item, and the run is done.
TEST(ConsumerGone, AFinishedLimitEndsTheItemsAboveIt) {
    TBoundRun run;
    auto* index = run.Structure.Create<TIndexItem>();
    auto* upper = run.Structure.Create<TStrUpperCase>();
    auto* limit = run.Structure.Create<TLimitItem>();
    auto* count = MakeSource(run.Structure, {{TFlowState::OnlyItem, "1"}});
    index->lpOutput->LinkTo(upper->lpInput);
    upper->lpOutput->LinkTo(limit->lpInput);
    count->Output->LinkTo(limit->lpIndex);
    auto* record = RecordFrom(run.Structure, limit->lpOutput);
    const TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Message, "Done");
    EXPECT_EQ(record->Stream(), "OneItem:1 OutOfItems");
}

// Select's matches go through Translate, which leaves the run after its first pass but passes on
// whatever Join pulls; Join alternates with another input, so a match waits a pass now and then.
TEST(ConsumerGone, AnItemThatLeftTheRunButPassesOnKeepsItsConsumerThere) {
    TBoundRun run;
    auto* lines = MakeSource(run.Structure, Entries({"a1", "a2", "a3", "a4"}));
    auto* select = run.Structure.Create<TSelectItem>();
    auto* translate = run.Structure.Create<TTranslateItem>();
    auto* other = MakeSource(run.Structure, Entries({"b1", "b2", "b3", "b4"}));
    auto* join = run.Structure.Create<TJoinItem>();
    lines->Output->LinkTo(select->lpInput);
    select->lpMatch->LinkTo(translate->lpInput);
    other->Output->LinkTo(join->Inputs()[0]);
    translate->lpOutput->LinkTo(join->Inputs()[1]);
    auto* record = RecordFrom(run.Structure, join->lpOutput);
    EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
    std::string got = record->Stream();
    for (const char* entry : {"a1", "a2", "a3", "a4", "b1", "b2", "b3", "b4"})
        EXPECT_NE(got.find(entry), std::string::npos) << entry << " missing from " << got;
}

TEST(ConsumerGone, ACountWhoseConsumerLeftCountsTheRestByItself) {
    TBoundRun run;
    auto* source = MakeSource(run.Structure, Entries({"a", "b", "c"}));
    auto* count = run.Structure.Create<TCountItem>();
    auto* upper = run.Structure.Create<TStrUpperCase>();
    source->Output->LinkTo(count->lpInput);
    count->lpOutput->LinkTo(upper->lpInput);
    EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
    EXPECT_EQ(count->Total(), 3u);
}

// Two viewers fill up: the second one's entry breaks the limit, and the message names the first,
// which holds the most.
TEST(MemoryBudget, TheItemThatHoldsTheMostIsNamedWhenTheLimitBreaks) {
    TBoundRun run;
    run.Structure.Engine().MemoryLimit = 5 << 20;
    auto* big = MakeSource(run.Structure, {{TFlowState::OnlyItem, std::string(3 << 20, 'x')}});
    auto* bigViewer = run.Structure.Create<TViewerItem>();
    big->Output->LinkTo(bigViewer->LinkPoint1);
    auto* small = MakeSource(run.Structure, Entries({std::string(1 << 20, 'y'), std::string(3 << 19, 'y')}));
    auto* smallViewer = run.Structure.Create<TViewerItem>();
    small->Output->LinkTo(smallViewer->LinkPoint1);
    const TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Message,
              "item 2 (viewer): its text is larger than the limit of 5 MiB; write the entries to a "
              "file with a File item");
    // The next run starts with nothing held.
    run.Structure.Engine().MemoryLimit = 8 << 20;
    big->Next = small->Next = 0;
    EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
}
