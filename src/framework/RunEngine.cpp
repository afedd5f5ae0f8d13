// The run engine: RunStart on every item, passes over the active items until none is left or a
// stop is requested, RunEnd on every item; every error becomes an orderly halt with its message.
#include "framework/Structure.h"

#include "xml/Attributes.h"

#include <cstdio>
#include <exception>
#include <new>

namespace {

std::string SecondsText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f seconds", seconds);
    return text;
}

std::string PassesText(int passes) {
    return std::to_string(passes) + " passes";
}

std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace

int ExitStatusOf(TRunOutcome outcome) {
    switch (outcome) {
    case TRunOutcome::Done: return 0;
    case TRunOutcome::Halted: return 1;
    case TRunOutcome::Stopped: return 3;
    case TRunOutcome::DoneWithItemErrors: return 4;
    }
    return 1;
}

std::string RunClosingLine(const TRunResult& result) {
    return PassesText(result.Passes) + ", " + SecondsText(result.Seconds) + ", " + CrLfToLf(result.Message);
}

void TStructure::SetRunning(bool running) {
    Running = running;
    Host->RunningChanged(running);
}

void TStructure::ShowProgress(int passes, double start) {
    SetStatusText(0, PassesText(passes));
    SetStatusText(1, SecondsText(Host->Now() - start));
    SetStatusText(2, std::to_string(ActiveItems->size()) + " items active");
}

void TStructure::RunPasses(int& passes, double start) {
    std::vector<TBaseItem*>& active = *ActiveItems;
    while (!active.empty() && !StopRequested) {
        // Captions and counters are shown when the host shows them; an item that finishes shows
        // its last status in any case.
        const bool progress = Host->ProgressDue();
        if (progress) ShowProgress(passes, start);
        size_t index = 0;
        while (index < active.size()) {
            TBaseItem* item = active[index];
            bool done = true;
            item->RunPass(done);
            if (progress || done) item->ShowStatus();
            if (done) {
                item->FActive = false;
                active.erase(active.begin() + static_cast<ptrdiff_t>(index));
            } else {
                ++index;
            }
            Host->ProcessMessages();
            if (Sleep100) Host->Sleep(100);
        }
        ++passes;
        Host->PassCompleted(passes);
    }
}

void TStructure::RunEndAll() {
    for (auto* item : Items)
        item->RunEnd();
}

TRunResult TStructure::RunExecute() {
    TRunResult result;
    if (Running) {
        StopRequested = true;
        return result;
    }
    StopRequested = false;
    SetRunning(true);
    int passes = 0;
    double start = Host->Now();
    double end = start;
    SetStatusText(0, "");
    SetStatusText(1, "");
    SetStatusText(2, "Starting expression...");
    ActiveItems = std::make_unique<std::vector<TBaseItem*>>();
    try {
        for (auto* item : Items)
            item->RunStart();
        *ActiveItems = Items;
        for (auto* item : Items)
            item->FActive = true;
        try {
            RunPasses(passes, start);
        } catch (...) {
            RunEndAll();
            throw;
        }
        RunEndAll();
        end = Host->Now();
        result.Outcome = StopRequested ? TRunOutcome::Stopped : TRunOutcome::Done;
        result.Message = StopRequested ? "Aborted by user" : "Done";
    } catch (...) {
        end = Host->Now();
        result.Halted = true;
        result.Outcome = TRunOutcome::Halted;
        result.Message = MessageOf(std::current_exception());
    }
    for (auto* item : Items)
        item->FActive = false;
    ActiveItems.reset();
    result.Passes = passes;
    result.Seconds = end - start;
    SetStatusText(0, PassesText(passes));
    SetStatusText(1, SecondsText(result.Seconds));
    SetStatusText(2, result.Message);
    SetRunning(false);
    if (result.Halted) Host->ShowError("Operation halted on error:\r\n" + result.Message);
    return result;
}
