// Pausing a run between passes and stepping it one pass at a time: the run keeps all its state,
// so it ends as a run that was never paused.
#include "TestItems.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

// What a user does while the run is paused, one letter per pause: s Step, r Resume, x Stop.
// Before the run starts, the case may ask for a pause after a pass, by Pause or by Step.
struct TPauseCase {
    std::string Name;
    bool StartByStep;    // Step from idle instead of Run
    int64_t PauseAfter;  // while running, Pause (or Step) after this pass; -1: none
    bool PauseByStep;    // Step while running instead of Pause
    std::string Actions; // one per pause
    std::vector<int64_t> PausedAt;
    std::string Message;
    int64_t Passes;
};

// A host that plays the user's part: what it does when the run pauses, it does at once.
struct TPausingHost : TQuietHost {
    TStructure* Structure = nullptr;
    const TPauseCase* Case = nullptr;
    std::vector<int64_t> PausedAt;
    std::vector<std::string> PausedStatus;
    int64_t Passes = 0;
    double Clock = 0;
    double Now() override { return Clock; }
    void PassCompleted(int64_t passes) override {
        Passes = passes;
        Clock += 1;
        if (!Case || passes != Case->PauseAfter) return;
        Case->PauseByStep ? (void)Structure->Engine().StepExecute() : Structure->Engine().PauseExecute();
    }
    void WaitWhilePaused() override {
        EXPECT_TRUE(Structure->Engine().Paused);
        PausedAt.push_back(Passes);
        PausedStatus.push_back(std::to_string(LastProgress.Passes) + " passes");
        // Time spent paused is no part of the run's time.
        Clock += 1000;
        const char action =
            PausedAt.size() <= Case->Actions.size() ? Case->Actions[PausedAt.size() - 1] : 'r';
        if (action == 's') Structure->Engine().StepExecute();
        if (action == 'r') Structure->Engine().PauseExecute();
        if (action == 'x') Structure->Engine().RunExecute();
    }
};

// A source of five entries and a consumer that takes one per pass: five passes.
struct TFiveEntries {
    TStructure Structure{TestRegistry()};
    TPausingHost Host;
    TScriptItem* Source = Structure.Create<TScriptItem>();
    TRecordItem* Consumer = Structure.Create<TRecordItem>();
    TFiveEntries() {
        Structure.Engine().Host = &Host;
        Host.Structure = &Structure;
        Source->Script = {{TFlowState::OneItem, "a"},
                          {TFlowState::OneItem, "b"},
                          {TFlowState::OneItem, "c"},
                          {TFlowState::OneItem, "d"},
                          {TFlowState::LastItem, "e"}};
        Source->Output->LinkTo(Consumer->Input);
    }
};

class RunPause : public ::testing::TestWithParam<TPauseCase> {};

TEST_P(RunPause, KeepsThePassCountAndEndsAsAnUninterruptedRun) {
    const TPauseCase& c = GetParam();
    TFiveEntries uninterrupted;
    const TRunResult plain = uninterrupted.Structure.Engine().RunExecute();

    TFiveEntries paused;
    paused.Host.Case = &c;
    const TRunResult result =
        c.StartByStep ? paused.Structure.Engine().StepExecute() : paused.Structure.Engine().RunExecute();
    EXPECT_EQ(paused.Host.PausedAt, c.PausedAt);
    for (size_t i = 0; i < paused.Host.PausedStatus.size(); ++i)
        EXPECT_EQ(paused.Host.PausedStatus[i], std::to_string(c.PausedAt[i]) + " passes");
    EXPECT_EQ(result.Message, c.Message);
    EXPECT_EQ(result.Passes, c.Passes);
    // One second per pass: the time paused is left out.
    EXPECT_DOUBLE_EQ(result.Seconds, static_cast<double>(c.Passes));
    if (c.Message == "Done") {
        EXPECT_EQ(result.Passes, plain.Passes);
        EXPECT_EQ(paused.Consumer->Got, uninterrupted.Consumer->Got);
    }
    EXPECT_FALSE(paused.Structure.Engine().Running || paused.Structure.Engine().Paused ||
                 paused.Structure.Engine().PauseRequested);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunPause,
    ::testing::Values(
        TPauseCase{"step from idle then resume", true, -1, false, "r", {1}, "Done", 5},
        TPauseCase{"step three times then resume", true, -1, false, "ssr", {1, 2, 3}, "Done", 5},
        // The pass that finishes the run ends it: no pause after it.
        TPauseCase{"step to the end", true, -1, false, "ssss", {1, 2, 3, 4}, "Done", 5},
        TPauseCase{"pause while running then resume", false, 2, false, "r", {2}, "Done", 5},
        TPauseCase{"step while running pauses after the pass", false, 2, true, "sr", {2, 3}, "Done", 5},
        TPauseCase{"stop from a pause", true, -1, false, "x", {1}, "Aborted by user", 1},
        TPauseCase{"stop after steps", false, 1, false, "sx", {1, 2}, "Aborted by user", 2}),
    TNamedCase());

TEST(RunPause, ARunAfterASteppedOneDoesNotPause) {
    TFiveEntries structure;
    const TPauseCase steps{"", true, -1, false, "s", {}, "", 0};
    structure.Host.Case = &steps;
    structure.Structure.Engine().StepExecute();
    ASSERT_EQ(structure.Host.PausedAt.size(), 2u);
    structure.Source->Next = 0;
    structure.Structure.Engine().RunExecute();
    EXPECT_EQ(structure.Host.PausedAt.size(), 2u);
    EXPECT_EQ(structure.Consumer->Entries(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(RunPause, PauseWhenIdleDoesNothingAndAOnePassRunNeverPauses) {
    TFiveEntries structure;
    structure.Structure.Engine().PauseExecute();
    EXPECT_FALSE(structure.Structure.Engine().PauseRequested);
    structure.Source->Script = {{TFlowState::OnlyItem, "x"}};
    const TPauseCase none{"", true, -1, false, "", {}, "", 0};
    structure.Host.Case = &none;
    EXPECT_EQ(structure.Structure.Engine().StepExecute().Passes, 1);
    EXPECT_TRUE(structure.Host.PausedAt.empty());
}

} // namespace
