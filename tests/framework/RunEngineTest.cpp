/*
 * Runs whole structures through the engine and checks the order of calls, the result and what the
 * host is told. A run calls RunStart on the items in turn, then makes passes over those still
 * active, and finally calls RunEnd on the items that were started, even after an error or a stop.
 * Probe items write these calls to a journal shared by the fixture, and the recording host notes
 * its own side. Since the host also supplies the clock and the message processing, a test can step
 * into the middle of a run without threads.
 */
#include "TestItems.h"
#include "items/Viewer.h"

#include <gtest/gtest.h>

namespace {

// Records the host calls a run makes, and can stop or count along.
class TRecordingHost : public TQuietHost {
public:
    std::vector<int64_t> PassesShown;
    std::vector<bool> RunningStates;
    // The total of milliseconds asked for, not the number of calls.
    int Sleeps = 0;
    // When set, the next round of message processing asks this structure's run to stop.
    TStructure* StopAfterFirstItem = nullptr;
    // Moves only in Sleep, so the measured time of a run does not depend on the machine.
    double Clock = 0;
    void ShowProgress(const TRunProgress& progress) override {
        // The base class has to see the progress too, because the tests read LastProgress from it.
        TQuietHost::ShowProgress(progress);
        PassesShown.push_back(progress.Passes);
    }
    void ProcessMessages() override {
        if (StopAfterFirstItem) {
            StopAfterFirstItem->Engine().RunExecute(); // the Run command pressed again: a stop request
            // Cleared so that later rounds of the same run do not ask again.
            StopAfterFirstItem = nullptr;
        }
    }
    void Sleep(int milliseconds) override {
        Sleeps += milliseconds;
        Clock += milliseconds / 1000.0;
    }
    double Now() override { return Clock; }
    void RunningChanged(bool running) override { RunningStates.push_back(running); }
};

// Host and Journal are declared before Structure and so are destroyed after it: the engine keeps a
// pointer to the one, the items to the other.
struct TRunFixture : ::testing::Test {
    TRecordingHost Host;
    std::vector<std::string> Journal; // outlives the structure, whose items write to it
    TStructure Structure{TestRegistry()};
    void SetUp() override { Structure.Engine().Host = &Host; }
    // Adds an item that wants the given number of passes. The text in failIn selects where it
    // fails ("start", "pass", "end") or stops ("stop in end"); empty means nowhere.
    TProbeItem* Probe(const std::string& label, int passes = 1, const std::string& failIn = "") {
        auto* item = Structure.Create<TProbeItem>();
        item->Label = label;
        item->Journal = &Journal;
        item->PassesWanted = passes;
        item->FailIn = failIn;
        // Leaves the journal empty after each item added, so it holds just the run that follows.
        Journal.clear();
        return item;
    }
};

} // namespace

TEST_F(TRunFixture, EmptyStructureMakesNoPass) {
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 0);
    EXPECT_EQ(result.Seconds, 0);
    EXPECT_EQ(result.Message, "Done");
    EXPECT_EQ(Host.LastResult.Message, "Done") << "the host is told the result";
    // Even a run without items reports its start and its end, so a host that changes its display
    // on the first is sure to get the second.
    EXPECT_EQ(Host.RunningStates, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Structure.Engine().Running);
    EXPECT_EQ(Structure.Engine().ActiveItems, nullptr);
}

TEST_F(TRunFixture, UnlinkedViewerFinishesAfterOnePass) {
    Structure.Create<TViewerItem>();
    const TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 1);
    EXPECT_EQ(result.Message, "Done");
}

TEST_F(TRunFixture, StartPassesAndEndInOrder) {
    // The run lasts as long as its longest item, so 2, 1 and 3 passes wanted give 3. After the
    // first pass b drops out and after the second a, which leaves c alone in the third.
    Probe("a", 2);
    Probe("b", 1);
    Probe("c", 3);
    Journal.clear();
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 3);
    EXPECT_EQ(Journal,
              (std::vector<std::string>{"a:start", "b:start", "c:start", "a:pass", "b:pass", "c:pass",
                                        "a:pass", "c:pass", "c:pass", "a:end", "b:end", "c:end"}));
    // The figures shown while a pass runs count the passes already completed.
    EXPECT_EQ(Host.PassesShown, (std::vector<int64_t>{0, 1, 2}));
    // The last figures were shown for the third pass, when only c was left.
    EXPECT_EQ(Host.LastProgress.ActiveItems, 1u);
}

TEST_F(TRunFixture, ErrorInRunPassEndsThePassAndEveryItemGetsRunEnd) {
    Probe("a", 5);
    Probe("b", 5, "pass");
    Probe("c", 5);
    Journal.clear();
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_TRUE(result.Halted);
    // The error in b ends the pass at once, so c gets no pass, but it was started and still gets
    // its RunEnd.
    EXPECT_EQ(Journal, (std::vector<std::string>{"a:start", "b:start", "c:start", "a:pass", "b:pass", "a:end",
                                                 "b:end", "c:end"}));
    EXPECT_EQ(result.Message, "b failed in RunPass");
    EXPECT_TRUE(Host.LastResult.Halted);
    EXPECT_FALSE(Structure.Engine().Running);
}

TEST_F(TRunFixture, ErrorInRunStartEndsTheRunAndEveryStartedItemGetsRunEnd) {
    Probe("a");
    Probe("b", 1, "start");
    Probe("c");
    Journal.clear();
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_TRUE(result.Halted);
    // c never started, so it has nothing to tidy up; b tidies up what its RunStart did.
    EXPECT_EQ(Journal, (std::vector<std::string>{"a:start", "b:start", "a:end", "b:end"}));
    EXPECT_EQ(result.Passes, 0);
    EXPECT_EQ(result.Message, "b failed in RunStart");
}

TEST_F(TRunFixture, AnErrorInRunEndKeepsNoLaterItemFromItsRunEnd) {
    Probe("a", 1, "end");
    Probe("b", 1, "end");
    Probe("c");
    Journal.clear();
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_TRUE(result.Halted);
    EXPECT_EQ(Journal, (std::vector<std::string>{"a:start", "b:start", "c:start", "a:pass", "b:pass",
                                                 "c:pass", "a:end", "b:end", "c:end"}));
    EXPECT_EQ(result.Message, "a failed in RunEnd") << "the first error is the run's";
}

// The run was stopped, not done, and did not fail: what the item left unwritten was abandoned.
TEST_F(TRunFixture, AStopThatReachesRunEndEndsTheRunStopped) {
    Probe("a", 1, "stop in end");
    Probe("b");
    Journal.clear();
    TRunResult result = Structure.Engine().RunExecute();
    // A stop has an outcome of its own, apart from an error's, even when it first shows in RunEnd.
    // The items after the one that stopped still get their RunEnd.
    EXPECT_EQ(result.Outcome, TRunOutcome::Stopped);
    EXPECT_EQ(result.Message, "Aborted by user");
    EXPECT_EQ(Journal.back(), "b:end");
}

TEST_F(TRunFixture, TheErrorThatEndedThePassComesBeforeTheErrorsOfRunEnd) {
    // Here a fails in RunEnd, after b has already failed in RunPass. The message must stay that of
    // b, although a comes first in the structure.
    Probe("a", 1, "end");
    Probe("b", 3, "pass");
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Message, "b failed in RunPass");
    EXPECT_EQ(Journal.back(), "b:end");
}

TEST_F(TRunFixture, RunAgainDuringARunStopsAfterThePassUnderWay) {
    Probe("a", 100);
    Probe("b", 100);
    Journal.clear();
    // The request arrives during the first pass, after a has had its turn. The pass is still
    // completed, so b gets its turn too, and the run ends with 1 of the 100 passes wanted.
    Host.StopAfterFirstItem = &Structure;
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Message, "Aborted by user");
    EXPECT_EQ(result.Passes, 1);
    EXPECT_EQ(Journal,
              (std::vector<std::string>{"a:start", "b:start", "a:pass", "b:pass", "a:end", "b:end"}));
    EXPECT_EQ(Host.LastResult.Message, "Aborted by user");
    EXPECT_EQ(Host.RunningStates.back(), false);
}

// A host that paces its messages is called after as many items as it asks for.
TEST_F(TRunFixture, MessagesComeAfterTheItemsTheHostAsksFor) {
    struct TPacedHost : TRecordingHost {
        int Calls = 0;
        void ProcessMessages() override {
            ++Calls;
            // Asked for anew in each call, so the next call comes three items later.
            MessagesAfter(3);
        }
    } paced;
    Structure.Engine().Host = &paced;
    Probe("a", 5);
    Probe("b", 5); // ten items in five passes: after the first, the fourth, the seventh, the tenth
    Structure.Engine().RunExecute();
    EXPECT_EQ(paced.Calls, 4);
}

TEST_F(TRunFixture, TheActiveItemsAreThoseStillInTheRun) {
    EXPECT_EQ(Structure.Engine().ActiveItems, nullptr);
    // The probe wants two passes and the unlinked viewer one, so messages are processed three
    // times: after a, after the viewer, and after a again.
    auto* a = Probe("a", 2);
    auto* viewer = Structure.Create<TViewerItem>();
    struct TPeek : TRecordingHost {
        TStructure* S;
        TBaseItem* A;
        std::vector<std::vector<TBaseItem*>> Lists;
        std::vector<bool> Active;
        void ProcessMessages() override {
            Lists.push_back(S->Engine().ActiveItemList());
            Active.push_back(S->Engine().IsItemActive(A));
        }
    } peek;
    peek.S = &Structure;
    peek.A = a;
    Structure.Engine().Host = &peek;
    Structure.Engine().RunExecute();
    ASSERT_EQ(peek.Lists.size(), 3u);
    EXPECT_EQ(peek.Lists[0], (std::vector<TBaseItem*>{a, viewer}));
    EXPECT_EQ(peek.Lists[1], (std::vector<TBaseItem*>{a}));
    // An item leaves the list before the messages that follow its last turn. The second list is
    // therefore already without the viewer, and a is no longer active at the third call.
    EXPECT_EQ(peek.Active, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Structure.Engine().IsItemActive(a));
}

TEST_F(TRunFixture, ACycleOfPullsHaltsTheRunNamingTheItem) {
    struct TCase {
        const char* Name;
        bool Ring;
    };
    for (TCase c : {TCase{"item linked to itself", false}, TCase{"ring of two items", true}}) {
        SCOPED_TRACE(c.Name);
        Structure.ClearStructure();
        auto* a = Probe("a");
        // Makes the item pull its input during its pass. In the ring a pulls from b, which pulls
        // from a again; linked to itself, a comes back to itself directly.
        a->PullInPass = true;
        if (c.Ring) {
            auto* b = Probe("b");
            a->Output->LinkTo(b->Input);
            b->Output->LinkTo(a->Input);
        } else {
            a->Output->LinkTo(a->Input);
        }
        TRunResult result = Structure.Engine().RunExecute();
        EXPECT_TRUE(result.Halted);
        // A result of 0 from rfind with position 0 means that the message begins with this text.
        EXPECT_EQ(result.Message.rfind("Cycle in the structure: ", 0), 0u) << result.Message;
        EXPECT_NE(result.Message.find("\"Probe\""), std::string::npos) << result.Message;
    }
}
