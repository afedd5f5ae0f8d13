#pragma once

#include "framework/Structure.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class QTimer;

// The wait between the last edit and the preview run: the window's is a QTimer, a test's only
// records what it was asked to do.
class TPreviewTimer {
public:
    virtual ~TPreviewTimer() = default;
    // Starts the wait anew; when it is over, the preview's Fire is called.
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool Waiting() const = 0;
};

// Runs the structure again after every edit while it is switched on, so that viewers and counts
// follow the edit as one types. A preview run works on a copy of the structure, made from its
// saved text, on a thread of its own, so nothing the user does is ever refused or held up by it:
// an edit only cancels the run in progress and starts the wait again. What the copy's viewers and
// counts show afterwards is handed to the structure's own items, unless the structure changed or
// a run of its own started meanwhile. A structure with an item that reaches outside it (files,
// the clipboard) is never run by itself. A preview run ends at MaxPasses or after MaxSeconds.
class TLivePreview : public QObject, private TStructureObserver {
    Q_OBJECT
public:
    static constexpr int QuietMilliseconds = 300;
    static constexpr int64_t MaxPasses = 10000;
    static constexpr double MaxSeconds = 2.0;

    // Work to do away from the window, and what to do in the window once it is done. The
    // default starts a thread; a test's may do both at once.
    using TLaunch = std::function<void(std::function<void()> work, std::function<void()> done)>;

    // The timer none: a QTimer of its own.
    explicit TLivePreview(TStructure& structure, std::unique_ptr<TPreviewTimer> timer = nullptr);
    ~TLivePreview() override;

    void SetEnabled(bool enabled);
    bool Enabled() const { return FEnabled; }
    // The wait after the last edit is over: a preview run starts, or waits for the one still
    // stopping.
    void Fire();
    // A run of the structure itself is about to start: the preview in progress is dropped.
    void OwnRunStarting();
    // The structure's own run is over; edits made during it are previewed now.
    void OwnRunEnded();
    // Whether a preview run is going on.
    bool Busy() const { return FJob != nullptr; }
    // Whether every item keeps to the structure, so that it may run by itself.
    static bool RunsByItself(const TStructure& structure);

    // The third status panel's text about the preview.
    std::function<void(const std::string& text)> OnStatus;
    TLaunch Launch;
    // Seconds of the clock that bounds a preview run; a steady clock unless a test sets one.
    std::function<double()> Clock;
    // Called from inside a preview run wherever it lets a stop reach it (a test's hook).
    std::function<void()> OnPoll;

private:
    struct TJob;
    class TJobHost;

    void ItemAdded(TBaseItem&) override { Edited(); }
    void ItemRemoving(TBaseItem&) override { Edited(); }
    void LinkMade(TLinkPoint&, TLinkPoint&) override { Edited(); }
    void LinkDropped(TLinkPoint&, TLinkPoint*) override { Edited(); }
    void ItemChanged(TBaseItem& item, TItemAspects aspects) override;

    // Something a run would read changed: the preview shown is stale.
    void Edited();
    void Start();
    void Finished();
    void ShowResults(TJob& job);
    void Cancel();

    TStructure& FStructure;
    std::unique_ptr<TPreviewTimer> FTimer;
    bool FEnabled = false;
    // Counts the edits; a preview run made before the last of them shows nothing.
    uint64_t FGeneration = 0;
    bool FDue = false; // an edit has not been previewed yet
    std::unique_ptr<TJob> FJob;
    std::thread FThread;
};
