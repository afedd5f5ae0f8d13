#pragma once

#include "framework/LinkRecord.h"
#include "framework/MemoryBudget.h"
#include "framework/MessagePacer.h"
#include "framework/Services.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class TBaseItem;
class TStructure;

// Raised inside a run by work that saw a stop request in the middle of a pull; the engine ends
// the run "Aborted by user". It is no EError, so no item mistakes it for a failure of its own.
class ERunStopped : public std::exception {
public:
    const char* what() const noexcept override { return "Aborted by user"; }
};

// Raised by a writer whose reader went away (a pipe closed by "| head"): the run ends as a stop
// does, "Output closed", and every item still gets its RunEnd, so what others wrote is kept. It
// is no EError either: a closed output is how a filter's consumer says it has enough.
class EOutputClosed : public std::exception {
public:
    const char* what() const noexcept override { return "Output closed"; }
};

// How deep pulls may nest (a chain of pass-through items, each pulling the next): far more than
// any structure a user builds, far less than the run's stack holds.
constexpr int MaxPullDepth = 100000;

// Runs a structure: RunStart on every item, passes over the active items until none is left or a
// stop is requested, RunEnd on every item that started; every error becomes an orderly halt with
// its message. It holds the state of the run, and talks to whoever runs it through its host, which
// is told what happens as figures and results and decides what the user sees of them. The run goes
// on a large stack of its own (LargeStack.h), on the caller's thread.
class TRunEngine {
public:
    explicit TRunEngine(TStructure& structure);
    TRunEngine(const TRunEngine&) = delete;
    TRunEngine& operator=(const TRunEngine&) = delete;

    // Starts a run, or asks the run in progress to stop. The host's ProcessMessages is called from
    // the run's stack.
    TRunResult RunExecute();
    // Pauses the run in progress after its current pass, or lets a paused run go on.
    void PauseExecute();
    // When idle, starts a run that pauses after its first pass; when paused, runs one more pass
    // and pauses again; while running, pauses after the current pass.
    TRunResult StepExecute();
    // Asks the run in progress to stop: between passes, or inside long work.
    void RequestStop();
    // For work that may take long inside one pull (reading an endless device): asks the host to
    // look for a stop (PollStop) and raises ERunStopped when one was requested.
    void CheckStopRequested();
    // Called by an item's long work every so many steps (TWorkMeter): looks for a stop about
    // every LongWorkInterval, and returns how many steps may pass before the next call, so that
    // the clock is read about once a millisecond however fast the steps come.
    int LongWorkChecked();
    static constexpr double LongWorkInterval = 0.010;
    static constexpr int MaxLongWorkStride = TMessagePacer::MaxStride;

    bool IsItemActive(const TBaseItem* item) const;
    // How many items still get passes, and which, in run order; none outside a run.
    size_t ActiveCount() const { return FActiveCount; }
    std::vector<TBaseItem*> ActiveItemList() const;

    bool Running = false;
    bool StopRequested = false;
    // The run is to pause at the end of the pass under way; it is paused while Paused is true.
    bool PauseRequested = false;
    bool Paused = false;
    // The items that get passes, in run order, and, until the end of the pass in which they
    // finish, those that finished in it (IsItemActive tells them apart); exists only during a run.
    std::unique_ptr<std::vector<TBaseItem*>> ActiveItems;
    // Whether a run notes what passes along each link (the window's cords show it); the records
    // are made afresh when a run starts.
    bool RecordLinks = false;
    // Takes the link records of a run of another engine whose structure has the same items and
    // ports (a copy of this one), so that this structure's links tell what passed there. Nothing
    // changes when the structures differ.
    void TakeLinkRecords(TRunEngine& other);
    // What the items of a run may hold together, in bytes (TBaseItem::Hold).
    uint64_t MemoryLimit = DefaultMemoryLimit();
    // Pulls nested now, and how deep they may go before the run halts.
    int PullDepth = 0;
    int PullDepthLimit = MaxPullDepth;

    TRunHost* Host;

private:
    friend class TBaseItem;
    struct TRunState;
    void StartLinkRecords();

    void RunAll(TRunState& run);
    void RunStartAll(TRunState& run);
    TRunResult Execute();
    void RunPasses(TRunState& run);
    bool RunOnePass(bool progress);
    void DropFinishedItems();
    void PauseBetweenPasses(TRunState& run);
    double RunSeconds(const TRunState& run) const;
    void ShowProgress(const TRunState& run);
    void ShowReadProgress(const TRunState& run, double seconds);
    void RunEndStarted(TRunState& run);
    void CheckRunFiles() const;
    void FinishResult(TRunState& run, TRunResult& result);
    void SetRunning(bool running);

    TStructure& FStructure;
    TQuietHost FDefaultHost;
    TRunState* FRun = nullptr; // while the passes go on
    uint64_t FMemoryHeld = 0;  // what the items of the run hold together
    size_t FActiveCount = 0;   // the items of ActiveItems not finished
    TMessagePacer FLongWorkPacer{LongWorkInterval};
    std::vector<std::unique_ptr<TLinkRecord>> FLinkRecords;
};
