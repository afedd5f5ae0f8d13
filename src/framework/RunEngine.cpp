// The run engine: RunStart on every item, passes over the active items until none is left or a
// stop is requested, RunEnd on every item that started; every error becomes an orderly halt with
// its message. The run goes on a large stack of its own (LargeStack.h), on the caller's thread.
#include "framework/RunEngine.h"

#include "framework/Structure.h"

#include "framework/FileIdentity.h"
#include "framework/ItemRegistry.h"
#include "framework/LargeStack.h"
#include "framework/ReadProgress.h"
#include "xml/Attributes.h"
#include "xml/Errors.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <new>

namespace {

// doing: what the run was at, for a message that would otherwise say only that memory ran out.
std::string MessageOf(std::exception_ptr error, const std::string& doing) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "Out of memory while " + doing;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

// The stack a nested pull may take, with room to spare: a run on the full large stack may nest
// MaxPullDepth pulls.
constexpr size_t StackPerPull = LargeStackSize / MaxPullDepth;

// One file an item of the run will open.
struct TFileClaim {
    size_t Item;
    TRunFileUse Use;
};

} // namespace

struct TRunEngine::TRunState {
    int64_t Passes = 0;
    double Start = 0;
    double PausedSeconds = 0;        // left out of the run's time
    std::vector<TBaseItem*> Readers; // the items that read a file or a stream
    size_t Started = 0;        // the items, from the front of FStructure.Items, whose RunStart was called
    bool Finished = false;     // every item left the active list
    bool OutputClosed = false; // a writer's reader went away
    std::exception_ptr Error;  // the first error
    const TBaseItem* Current = nullptr; // the item whose operation the run is in
};

int ExitStatusOf(TRunOutcome outcome) {
    switch (outcome) {
    case TRunOutcome::Done:
    case TRunOutcome::OutputClosed: return 0;
    case TRunOutcome::Halted: return 1;
    case TRunOutcome::Stopped: return 3;
    case TRunOutcome::DoneWithItemErrors: return 4;
    }
    return 1;
}

std::string ItemLabel(size_t position, const TBaseItem& item) {
    return "item " + std::to_string(position) + " (" + (item.Kind() ? item.Kind()->Name : "unknown") + ")";
}

TRunEngine::TRunEngine(TStructure& structure) : Host(&FDefaultHost), FStructure(structure) {}

bool TRunEngine::IsItemActive(const TBaseItem* item) const {
    return ActiveItems && item->FActive;
}

std::vector<TBaseItem*> TRunEngine::ActiveItemList() const {
    std::vector<TBaseItem*> items;
    if (!ActiveItems) return items;
    for (TBaseItem* item : *ActiveItems)
        if (item->FActive) items.push_back(item);
    return items;
}

void TRunEngine::SetRunning(bool running) {
    Running = running;
    Host->RunningChanged(running);
}

void TRunEngine::CheckStopRequested() {
    if (!StopRequested) Host->PollStop();
    if (StopRequested) throw ERunStopped();
    // A long read goes on within one pass, so its progress is shown from here as well.
    if (FRun && Host->ProgressDue()) ShowProgress(*FRun);
}

int TRunEngine::LongWorkChecked() {
    if (FLongWorkPacer.Check(Host->Now())) CheckStopRequested();
    return FLongWorkPacer.Stride();
}

double TRunEngine::RunSeconds(const TRunState& run) const {
    return Host->Now() - run.Start - run.PausedSeconds;
}

void TRunEngine::ShowProgress(const TRunState& run) {
    const double seconds = RunSeconds(run);
    Host->ShowProgress({run.Passes, seconds, FActiveCount});
    if (!run.Readers.empty()) ShowReadProgress(run, seconds);
}

// Every reading item shows in its title how far it has read; the host shows the one that covers
// the most bytes.
void TRunEngine::ShowReadProgress(const TRunState& run, double seconds) {
    const TBaseItem* largest = nullptr;
    TReadFigure shown;
    for (TBaseItem* item : run.Readers) {
        TReadProgress progress;
        if (!item->ReadProgress(progress)) continue;
        const TReadFigure figure = ReadFigureOf(progress, seconds);
        item->StatusText = ReadFigureShortText(figure);
        item->ShowStatus();
        if (largest && progress.Extent() <= shown.Progress.Extent()) continue;
        largest = item;
        shown = figure;
    }
    if (largest) Host->ShowReadProgress(*largest, shown);
}

// A file that one item empties while another reads or writes it would lose its bytes, whatever
// the order of the items; the run refuses before any file is opened.
void TRunEngine::CheckRunFiles() const {
    std::map<TFileIdentity, TFileClaim> seen;
    for (size_t i = 0; i < FStructure.Items.size(); ++i) {
        std::vector<TRunFileUse> uses;
        FStructure.Items[i]->ListRunFiles(uses);
        for (TRunFileUse& use : uses) {
            TFileIdentity identity;
            const bool regular = use.Handle >= 0 ? HandleFileIdentity(use.Handle, identity)
                                                 : RegularFileIdentity(use.Path, identity);
            if (!regular) continue;
            auto [at, added] = seen.emplace(identity, TFileClaim{i, use});
            if (added || (!use.Writes && !at->second.Use.Writes)) continue;
            const TFileClaim& writer = at->second.Use.Writes ? at->second : TFileClaim{i, use};
            const TFileClaim& other = at->second.Use.Writes ? TFileClaim{i, use} : at->second;
            throw EError("Cannot run: the file \"" + writer.Use.Path + "\" is written by " +
                         ::ItemLabel(writer.Item + 1, *FStructure.Items[writer.Item]) + " and " +
                         (other.Use.Writes ? "written" : "read") + " by " +
                         ::ItemLabel(other.Item + 1, *FStructure.Items[other.Item]) +
                         (other.Use.Path == writer.Use.Path ? "" : " as \"" + other.Use.Path + "\"") +
                         "; one item would empty it while the other uses it");
        }
    }
}

void TRunEngine::RunStartAll(TRunState& run) {
    // Pulls nest deeper than the items only through a cycle, which an item's answering mark finds
    // first: with fewer items than the limit, counting the depth would find nothing.
    const bool countDepth = FStructure.Items.size() + 1 >= static_cast<size_t>(std::max(PullDepthLimit, 0));
    for (auto* item : FStructure.Items)
        item->FCountsPullDepth = countDepth;
    for (auto* item : FStructure.Items) {
        // Counted first: an item whose RunStart fails half-way still gets RunEnd to tidy up.
        ++run.Started;
        run.Current = item;
        item->RunStart();
    }
    TReadProgress progress;
    for (auto* item : FStructure.Items)
        if (item->ReadProgress(progress)) run.Readers.push_back(item);
}

void TRunEngine::RunPasses(TRunState& run) {
    FRun = &run;
    FActiveCount = ActiveItems->size();
    while (FActiveCount > 0 && !StopRequested) {
        // Captions and counters are shown when the host shows them; an item that finishes shows
        // its last status in any case.
        const bool progress = Host->ProgressDue();
        if (progress) ShowProgress(run);
        if (RunOnePass(progress)) DropFinishedItems();
        ++run.Passes;
        Host->PassDone(run.Passes);
        if (PauseRequested && FActiveCount > 0 && !StopRequested) PauseBetweenPasses(run);
    }
    run.Finished = FActiveCount == 0;
}

// An item that finishes leaves the run at once (its flag); the list is compacted after the pass,
// so that a pass costs the same however many items finish in it. True when one did.
bool TRunEngine::RunOnePass(bool progress) {
    const size_t before = FActiveCount;
    const std::vector<TBaseItem*>& active = *ActiveItems;
    for (size_t index = 0; index < active.size(); ++index) {
        TBaseItem* item = active[index];
        if (!item->FActive) continue;
        bool done = true;
        FRun->Current = item;
        item->RunPass(done);
        if (progress || done) item->ShowStatus();
        if (done) {
            item->FActive = false;
            --FActiveCount;
        }
        Host->ItemDone();
    }
    return FActiveCount != before;
}

void TRunEngine::DropFinishedItems() {
    std::vector<TBaseItem*>& active = *ActiveItems;
    active.erase(
        std::remove_if(active.begin(), active.end(), [](const TBaseItem* item) { return !item->FActive; }),
        active.end());
}

// The run stands still between two passes with all its state; every item shows where it is.
void TRunEngine::PauseBetweenPasses(TRunState& run) {
    ShowProgress(run);
    for (TBaseItem* item : *ActiveItems)
        item->ShowStatus();
    Paused = true;
    const double pausedAt = Host->Now();
    Host->WaitWhilePaused();
    run.PausedSeconds += Host->Now() - pausedAt;
    Paused = false;
}

// Every item that started gets its RunEnd, whatever an earlier one raised; the first error counts.
void TRunEngine::RunEndStarted(TRunState& run) {
    for (size_t i = 0; i < run.Started && i < FStructure.Items.size(); ++i) {
        try {
            run.Current = FStructure.Items[i];
            FStructure.Items[i]->RunEnd();
        } catch (const EOutputClosed&) {
            // The last bytes of a writer found nobody to take them.
            run.OutputClosed = true;
        } catch (const ERunStopped&) {
            // A stop reached a writer's last flush (into a full pipe): the run was stopped, not
            // done, even when every item had finished its passes.
            run.Finished = false;
        } catch (...) {
            if (!run.Error) run.Error = std::current_exception();
        }
    }
}

// Both ends of a link share its one record, whichever end pulls.
void TRunEngine::StartLinkRecords() {
    FLinkRecords.clear();
    for (TBaseItem* item : FStructure.Items)
        for (auto& port : item->Ports())
            port->Record = nullptr;
    if (!RecordLinks) return;
    for (TBaseItem* item : FStructure.Items)
        for (auto& port : item->Ports()) {
            if (port->Record || !port->Peer()) continue;
            FLinkRecords.push_back(std::make_unique<TLinkRecord>());
            port->Record = port->Peer()->Record = FLinkRecords.back().get();
        }
}

void TRunEngine::TakeLinkRecords(TRunEngine& other) {
    const std::vector<TBaseItem*>& own = FStructure.Items;
    const std::vector<TBaseItem*>& theirs = other.FStructure.Items;
    if (own.size() != theirs.size()) return;
    for (size_t i = 0; i < own.size(); ++i)
        if (own[i]->Ports().size() != theirs[i]->Ports().size()) return;
    for (size_t i = 0; i < own.size(); ++i)
        for (size_t p = 0; p < own[i]->Ports().size(); ++p) {
            TLinkPoint& port = *own[i]->Ports()[p];
            port.Record = port.Peer() ? theirs[i]->Ports()[p]->Record : nullptr;
        }
    FLinkRecords = std::move(other.FLinkRecords);
    other.FLinkRecords.clear();
}

void TRunEngine::RunAll(TRunState& run) {
    StartLinkRecords();
    try {
        CheckRunFiles();
        RunStartAll(run);
        *ActiveItems = FStructure.Items;
        for (auto* item : FStructure.Items)
            item->FActive = true;
        RunPasses(run);
    } catch (const ERunStopped&) {
        StopRequested = true;
    } catch (const EOutputClosed&) {
        run.OutputClosed = true;
    } catch (...) {
        run.Error = std::current_exception();
    }
    FRun = nullptr;
    RunEndStarted(run);
}

void TRunEngine::FinishResult(TRunState& run, TRunResult& result) {
    for (size_t i = 0; i < FStructure.Items.size(); ++i)
        if (!FStructure.Items[i]->ItemError().empty())
            result.ItemErrors.push_back(::ItemLabel(i + 1, *FStructure.Items[i]) + ": " +
                                        FStructure.Items[i]->ItemError());
    result.Passes = run.Passes;
    if (run.Error) {
        result.Halted = true;
        result.Outcome = TRunOutcome::Halted;
        result.Message = MessageOf(run.Error, "running " + (run.Current ? FStructure.ItemLabel(*run.Current)
                                                                        : std::string("the structure")));
    } else if (run.OutputClosed) {
        result.Outcome = TRunOutcome::OutputClosed;
        result.Message = "Output closed";
    } else if (StopRequested && !run.Finished) {
        result.Outcome = TRunOutcome::Stopped;
        result.Message = "Aborted by user";
    } else {
        // A stop asked for in the pass in which the last item finished comes too late to stop
        // anything: the run is done.
        result.Outcome = result.ItemErrors.empty() ? TRunOutcome::Done : TRunOutcome::DoneWithItemErrors;
        result.Message = "Done";
    }
}

TRunResult TRunEngine::RunExecute() {
    if (Running) {
        RequestStop();
        return TRunResult();
    }
    PauseRequested = false;
    return Execute();
}

TRunResult TRunEngine::StepExecute() {
    PauseRequested = true;
    if (!Running) return Execute();
    if (Paused) Host->EndPause();
    return TRunResult();
}

void TRunEngine::PauseExecute() {
    if (!Running) return;
    PauseRequested = !Paused;
    if (Paused) Host->EndPause();
}

void TRunEngine::RequestStop() {
    StopRequested = true;
    if (Paused) Host->EndPause();
}

TRunResult TRunEngine::Execute() {
    TRunResult result;
    StopRequested = false;
    SetRunning(true);
    TRunState run;
    run.Start = Host->Now();
    ActiveItems = std::make_unique<std::vector<TBaseItem*>>();
    PullDepth = 0;
    FMemoryHeld = 0;
    for (auto* item : FStructure.Items)
        item->FHeld = 0;
    FLongWorkPacer.Start(run.Start);
    const int depthLimit = PullDepthLimit;
    RunOnLargeStack([&](size_t stackBytes) {
        // A stack smaller than the one asked for holds fewer nested pulls: the run halts with the
        // depth message before it would overflow.
        PullDepthLimit =
            static_cast<int>(std::min<size_t>(static_cast<size_t>(depthLimit), stackBytes / StackPerPull));
        RunAll(run);
    });
    PullDepthLimit = depthLimit;
    result.Seconds = RunSeconds(run);
    PauseRequested = false;
    for (auto* item : FStructure.Items)
        item->FActive = false;
    ActiveItems.reset();
    FActiveCount = 0;
    FinishResult(run, result);
    Host->ShowResult(result);
    SetRunning(false);
    return result;
}
