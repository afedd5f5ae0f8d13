#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class TBaseItem;
struct TReadFigure;

// How a run ended.
enum class TRunOutcome {
    Done,               // every item finished
    DoneWithItemErrors, // every item finished, and some reported an error of their own
    Stopped,            // a stop was requested
    OutputClosed,       // a writer's reader went away: stopped, as a Unix filter stops, not failed
    Halted,             // an error ended it
};

// The exit status both programs give for a run that ended so: 0 done or output closed, 4 done
// with item errors, 3 stopped, 1 halted.
int ExitStatusOf(TRunOutcome outcome);

struct TRunResult {
    int64_t Passes = 0;
    double Seconds = 0;
    std::string Message; // "Done", "Aborted by user", "Output closed" or the error
    bool Halted = false;
    TRunOutcome Outcome = TRunOutcome::Done;
    // The errors items reported of their own while the run went on (a file that could not be
    // opened), in Items order, each as "item 3 (file): MESSAGE". A run that ended "Done" with any
    // of them is DoneWithItemErrors.
    std::vector<std::string> ItemErrors;
};

// What a run has done so far: the passes completed, the seconds it has run (pauses left out) and
// the items still in it.
struct TRunProgress {
    int64_t Passes = 0;
    double Seconds = 0;
    size_t ActiveItems = 0;
};

// What a run needs from whoever runs it, the window or the command-line runner: pacing, a clock,
// a way for a stop to reach it, and somewhere to tell its figures and its result. The host decides
// what the user sees of them; the run composes no text for the user.
class TRunHost {
public:
    virtual ~TRunHost() = default;
    // Lets pending window messages through: after every item of a pass that the host asks for
    // (see ItemDone), and from PollStop. A host without messages of its own is not asked again.
    virtual void ProcessMessages() { MessagesAfter(std::numeric_limits<int>::max()); }
    // Called by the engine after every item of a pass. Inline and a counter, so that a fast run
    // does not pay a call per item: ProcessMessages comes after as many items as the host last
    // asked for with MessagesAfter, after every item until it asks.
    void ItemDone() {
        if (--FItemsUntilMessages > 0) return;
        FItemsUntilMessages = 1;
        ProcessMessages();
    }
    // Asked before every pass: whether the run's figures are to be told now (ShowProgress). A
    // window shows them a few times a second; a host that shows none saves the work in every pass.
    virtual bool ProgressDue() { return true; }
    // The run's figures, when ProgressDue said they are due, and when the run pauses.
    virtual void ShowProgress(const TRunProgress& /*progress*/) {}
    // Shown with the progress: the figure of the reading item that covers the most bytes (the
    // largest file). Not called in a run in which no item reads.
    virtual void ShowReadProgress(const TBaseItem& /*item*/, const TReadFigure& /*figure*/) {}
    // Called at the end of a pass with the number of passes completed: after every pass until the
    // host asks for fewer calls with CheckPassesAfter.
    virtual void PassCompleted(int64_t /*passes*/) {}
    // Called by the engine after every pass; inline and a counter, as ItemDone is.
    void PassDone(int64_t passes) {
        if (--FPassesUntilCheck > 0) return;
        FPassesUntilCheck = 1;
        PassCompleted(passes);
    }
    // Called by work that takes long within one pull (a read of an endless device, between its
    // chunks), so that a stop can reach it: a host sets the structure's StopRequested here when
    // a stop is due. The window lets its pending messages through.
    virtual void PollStop() { ProcessMessages(); }
    virtual void Sleep(int milliseconds);
    // Seconds on a clock that only moves forward.
    virtual double Now();
    // A run began (true) or ended (false): the Run command's caption follows it.
    virtual void RunningChanged(bool /*running*/) {}
    // How the run ended: told at its end, before RunningChanged(false).
    virtual void ShowResult(const TRunResult& /*result*/) {}
    // The run is paused between two passes, with all its state: returns when it is to go on,
    // which EndPause, called while the host waits (from a message it handles), tells it. A host
    // that cannot wait returns at once.
    virtual void WaitWhilePaused() {}
    virtual void EndPause() {}

protected:
    // The next call of ProcessMessages from ItemDone is to come after this many items.
    void MessagesAfter(int items) { FItemsUntilMessages = items; }
    // The next call of PassCompleted is to come after this many passes.
    void CheckPassesAfter(int64_t passes) { FPassesUntilCheck = passes; }

private:
    int FItemsUntilMessages = 1;
    int64_t FPassesUntilCheck = 1;
};

// The system clipboard as plain text.
class TClipboardService {
public:
    virtual ~TClipboardService() = default;
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Clear() = 0;
};

// A clipboard that only this process sees: the runner's, and the tests'.
class TMemoryClipboard : public TClipboardService {
public:
    std::string Text;
    std::string GetText() override { return Text; }
    void SetText(const std::string& text) override { Text = text; }
    void Clear() override { Text.clear(); }
};

// A host that shows nothing and keeps what it was told last: the default of a run engine, and the
// tests'.
class TQuietHost : public TRunHost {
public:
    TRunProgress LastProgress;
    TRunResult LastResult;
    void ShowProgress(const TRunProgress& progress) override { LastProgress = progress; }
    void ShowResult(const TRunResult& result) override { LastResult = result; }
};
