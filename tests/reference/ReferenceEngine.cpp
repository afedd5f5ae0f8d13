/*
 * Runs a structure from start to result in a plain, single loop. Run prepares the engine's shared
 * state, starts the items, repeats passes over the active ones until none is left or a stop is
 * requested, then ends the started items and builds the result. A TReferenceRun carries the
 * counters, flags and first error between these steps. Exceptions thrown while starting or running
 * are turned into that state, so the ending steps follow in these cases too.
 */
#include "reference/ReferenceEngine.h"

#include "framework/ReadProgress.h"
#include "framework/RunEngine.h"
#include "framework/Structure.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

// Whether an item is in the run's active list is a flag of the item's own that only the engine
// sets. An explicit instantiation may name a private member, so the flag is reached through one.
namespace ReferenceAccess {
// A function returning a pointer to a bool member. It has to be declared here because a friend
// defined inside a class is not found by ordinary lookup.
bool TBaseItem::*ActiveFlag();
template <bool TBaseItem::*Flag> struct TActiveFlagAccess {
    friend bool TBaseItem::*ActiveFlag() { return Flag; }
};
// Instantiating the template is what defines ActiveFlag; without this line the call in SetActive
// would not link.
template struct TActiveFlagAccess<&TBaseItem::FActive>;
} // namespace ReferenceAccess

namespace {

struct TReferenceRun {
    TReferenceRun(TStructure& structure, TRunHost& host)
        : Structure(structure), Engine(structure.Engine()), Host(host) {}
    TStructure& Structure;
    TRunEngine& Engine;
    TRunHost& Host;
    int64_t Passes = 0;
    double Start = 0;
    // The items that reported read progress once all were started; the others are not asked again
    // during the run.
    std::vector<TBaseItem*> Readers;
    size_t Started = 0;
    // True when the passes ended because no active item was left.
    bool Finished = false;
    bool OutputClosed = false;
    // The first error that is neither a stop nor a closed output. ResultOf puts it before any
    // other outcome.
    std::exception_ptr Error;
};

void SetActive(TBaseItem& item, bool active) {
    item.*ReferenceAccess::ActiveFlag() = active;
}

void ShowReadProgress(TReferenceRun& run, double seconds) {
    const TBaseItem* largest = nullptr;
    TReadFigure shown;
    for (TBaseItem* item : run.Readers) {
        TReadProgress progress;
        // An item may have nothing to report at the moment; its status text then stays as it was.
        if (!item->ReadProgress(progress)) continue;
        const TReadFigure figure = ReadFigureOf(progress, seconds);
        item->StatusText = ReadFigureShortText(figure);
        item->ShowStatus();
        // Keeps the item with the greatest extent for the host. On a tie the earlier one stays.
        if (largest && progress.Extent() <= shown.Progress.Extent()) continue;
        largest = item;
        shown = figure;
    }
    if (largest) run.Host.ShowReadProgress(*largest, shown);
}

void ShowProgress(TReferenceRun& run) {
    const double seconds = run.Host.Now() - run.Start;
    run.Host.ShowProgress({run.Passes, seconds, run.Engine.ActiveItems->size()});
    if (!run.Readers.empty()) ShowReadProgress(run, seconds);
}

void RunStartAll(TReferenceRun& run) {
    for (TBaseItem* item : run.Structure.Items) {
        // Counted before the call, so an item whose RunStart throws still gets its RunEnd. If the
        // third of five items throws, Started is 3 and the last two are left alone.
        ++run.Started;
        item->RunStart();
    }
    TReadProgress progress;
    // Asked in a second loop, when the RunStart of all items is through.
    for (TBaseItem* item : run.Structure.Items)
        if (item->ReadProgress(progress)) run.Readers.push_back(item);
}

void RunPasses(TReferenceRun& run) {
    std::vector<TBaseItem*>& active = *run.Engine.ActiveItems;
    // A stop request is looked at between passes, so the pass under way is completed unless an
    // exception leaves it.
    while (!active.empty() && !run.Engine.StopRequested) {
        // Asked once per pass, so the items of one pass are treated alike.
        const bool progress = run.Host.ProgressDue();
        if (progress) ShowProgress(run);
        size_t index = 0;
        while (index < active.size()) {
            TBaseItem* item = active[index];
            // An item that returns without touching done is finished; TRecorderItem relies on this
            // when its input has no link.
            bool done = true;
            item->RunPass(done);
            if (progress || done) item->ShowStatus();
            if (done) {
                SetActive(*item, false);
                // Erasing moves the next item to the same index, so index must not advance. In A,
                // B, C with B done at 1, C is then at 1 and still gets its turn in this pass.
                active.erase(active.begin() + static_cast<ptrdiff_t>(index));
            } else {
                ++index;
            }
            run.Host.ItemDone();
        }
        ++run.Passes;
        run.Host.PassCompleted(run.Passes);
    }
    // An exception skips this line and leaves Finished false. If the last item finishes in the
    // very pass in which a stop was requested, the run still counts as done.
    run.Finished = active.empty();
}

void RunEndStarted(TReferenceRun& run) {
    for (size_t i = 0; i < run.Started && i < run.Structure.Items.size(); ++i) {
        // Caught per item, so one failing RunEnd does not keep the following items from theirs.
        try {
            run.Structure.Items[i]->RunEnd();
        } catch (const EOutputClosed&) {
            run.OutputClosed = true;
        } catch (const ERunStopped&) {
            run.Finished = false;
        } catch (...) {
            // An earlier error, also one from the passes, is kept.
            if (!run.Error) run.Error = std::current_exception();
        }
    }
}

std::string MessageOf(std::exception_ptr error) {
    try {
        // Needs a non-null pointer; ResultOf calls this only when an error is set.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

TRunResult ResultOf(TReferenceRun& run) {
    TRunResult result;
    const std::vector<TBaseItem*>& items = run.Structure.Items;
    // Item errors are collected whatever the outcome, with labels counted from 1.
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i]->ItemError().empty())
            result.ItemErrors.push_back(ItemLabel(i + 1, *items[i]) + ": " + items[i]->ItemError());
    result.Passes = run.Passes;
    if (run.Error) {
        result.Halted = true;
        result.Outcome = TRunOutcome::Halted;
        result.Message = MessageOf(run.Error);
    } else if (run.OutputClosed) {
        result.Outcome = TRunOutcome::OutputClosed;
        result.Message = "Output closed";
    } else if (run.Engine.StopRequested && !run.Finished) {
        result.Outcome = TRunOutcome::Stopped;
        result.Message = "Aborted by user";
    } else {
        result.Outcome = result.ItemErrors.empty() ? TRunOutcome::Done : TRunOutcome::DoneWithItemErrors;
        result.Message = "Done";
    }
    return result;
}

} // namespace

// Both ends of a link share its one record.
void TReferenceEngine::StartLinkRecords() {
    // Frees the records of the former run. The loop below then clears the ports' pointers to them,
    // also when no recording is wanted.
    FLinkRecords.clear();
    for (TBaseItem* item : FStructure.Items)
        for (auto& port : item->Ports())
            port->Record = nullptr;
    if (!FStructure.Engine().RecordLinks) return;
    for (TBaseItem* item : FStructure.Items)
        for (auto& port : item->Ports()) {
            // A port whose peer came first already has its record. The vector owns the records
            // through unique_ptr, so their addresses hold while it grows.
            if (port->Record || !port->Peer()) continue;
            FLinkRecords.push_back(std::make_unique<TLinkRecord>());
            port->Record = port->Peer()->Record = FLinkRecords.back().get();
        }
}

TRunResult TReferenceEngine::Run(TRunHost& host) {
    TStructure& structure = FStructure;
    TRunEngine& engine = structure.Engine();
    TRunHost* const formerHost = engine.Host;
    engine.Host = &host;
    engine.StopRequested = false;
    engine.Running = true;
    engine.PullDepth = 0;
    host.RunningChanged(true);
    TReferenceRun run(structure, host);
    run.Start = host.Now();
    // Exists but is empty during RunStart; it is filled only after all items have started.
    engine.ActiveItems = std::make_unique<std::vector<TBaseItem*>>();
    StartLinkRecords();
    try {
        RunStartAll(run);
        *engine.ActiveItems = structure.Items;
        for (TBaseItem* item : structure.Items)
            SetActive(*item, true);
        RunPasses(run);
    } catch (const ERunStopped&) {
        // Lets ResultOf report a stop also when the exception came without a request.
        engine.StopRequested = true;
    } catch (const EOutputClosed&) {
        run.OutputClosed = true;
    } catch (...) {
        run.Error = std::current_exception();
    }
    // Comes before the active list is released and before ResultOf, since RunEnd can still add an
    // error or a closed output.
    RunEndStarted(run);
    for (TBaseItem* item : structure.Items)
        SetActive(*item, false);
    engine.ActiveItems.reset();
    TRunResult result = ResultOf(run);
    result.Seconds = host.Now() - run.Start;
    host.ShowResult(result);
    // The host gets the result while the engine still counts as running; only afterwards is the
    // former host put back.
    engine.Running = false;
    host.RunningChanged(false);
    engine.Host = formerHost;
    return result;
}
