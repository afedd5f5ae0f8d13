#include "LivePreview.h"

#include "document/StructureFile.h"
#include "framework/Services.h"

#include <QTimer>

#include <atomic>
#include <chrono>

namespace {

class TQtPreviewTimer : public TPreviewTimer {
public:
    explicit TQtPreviewTimer(const std::function<void()>& fire) {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, fire);
    }
    void Start(int milliseconds) override { FTimer.start(milliseconds); }
    void Stop() override { FTimer.stop(); }
    bool Waiting() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A run's message on the one line of a status panel.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

} // namespace

// The copy's host: quiet, and the one that stops the run when the preview is cancelled or the
// run reaches its bound.
class TLivePreview::TJobHost : public TRunHost {
public:
    TStructure* Copy = nullptr;
    std::atomic<bool> Cancelled{false};
    bool LimitHit = false;
    double Start = 0;
    std::function<double()> Clock;
    std::function<void()> OnPoll;

    bool ProgressDue() override { return false; }
    void ProcessMessages() override { CheckStop(); }
    void PollStop() override { CheckStop(); }
    void PassCompleted(int64_t passes) override {
        if (passes >= MaxPasses) StopAtLimit();
    }
    void Sleep(int) override {}
    double Now() override { return Clock(); }

private:
    void CheckStop() {
        if (OnPoll) OnPoll();
        if (Cancelled)
            Copy->Engine().StopRequested = true;
        else if (Clock() - Start >= MaxSeconds)
            StopAtLimit();
    }
    void StopAtLimit() {
        LimitHit = true;
        Copy->Engine().StopRequested = true;
    }
};

struct TLivePreview::TJob {
    explicit TJob(const TItemRegistry& registry) : Copy(registry) {
        Copy.Engine().Host = &Host;
        Host.Copy = &Copy;
    }
    TJobHost Host;
    TStructure Copy;
    uint64_t Generation = 0;
    TRunResult Result;
};

TLivePreview::TLivePreview(TStructure& structure, std::unique_ptr<TPreviewTimer> timer)
    : Clock(SteadySeconds), FStructure(structure), FTimer(std::move(timer)) {
    if (!FTimer) FTimer = std::make_unique<TQtPreviewTimer>([this] { Fire(); });
    Launch = [this](std::function<void()> work, std::function<void()> done) {
        // Only one preview runs at a time, so the thread before has nothing left to do.
        if (FThread.joinable()) FThread.join();
        FThread = std::thread([this, work = std::move(work), done = std::move(done)] {
            work();
            QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
        });
    };
    FStructure.AddObserver(this);
}

TLivePreview::~TLivePreview() {
    FStructure.RemoveObserver(this);
    Cancel();
    // The run stops at its next poll; the copy then goes in this thread, where its links give
    // their colours back.
    if (FThread.joinable()) FThread.join();
}

bool TLivePreview::RunsByItself(const TStructure& structure) {
    for (const TBaseItem* item : structure.Items)
        if (item->ReachesOutside()) return false;
    return true;
}

void TLivePreview::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    if (enabled) {
        // What the structure holds now is previewed at once.
        FDue = true;
        FTimer->Start(0);
        return;
    }
    FTimer->Stop();
    Cancel();
    if (OnStatus) OnStatus("");
}

void TLivePreview::ItemChanged(TBaseItem&, TItemAspects aspects) {
    // A move changes no result, nor does what a run shows.
    if (aspects & (iaSettings | iaPorts)) Edited();
}

void TLivePreview::Edited() {
    ++FGeneration;
    FDue = true;
    Cancel();
    if (FEnabled && !FStructure.Engine().Running) FTimer->Start(QuietMilliseconds);
}

void TLivePreview::Cancel() {
    if (FJob) FJob->Host.Cancelled = true;
}

void TLivePreview::Fire() {
    // A run still stopping starts the next one when it is over; a run of the structure's own
    // previews its edits when it ends.
    if (!FEnabled || !FDue || FJob || FStructure.Engine().Running) return;
    Start();
}

void TLivePreview::OwnRunStarting() {
    // The run shows every edit made so far.
    FDue = false;
    FTimer->Stop();
    Cancel();
}

void TLivePreview::OwnRunEnded() {
    if (FEnabled && FDue) FTimer->Start(QuietMilliseconds);
}

void TLivePreview::Start() {
    FDue = false;
    if (!RunsByItself(FStructure)) {
        if (OnStatus) OnStatus("Live preview idle: the structure reads or writes files or the clipboard");
        return;
    }
    auto job = std::make_unique<TJob>(FStructure.Registry());
    job->Generation = FGeneration;
    job->Copy.Engine().MemoryLimit = FStructure.Engine().MemoryLimit;
    job->Copy.Engine().RecordLinks = FStructure.Engine().RecordLinks;
    job->Host.Clock = Clock;
    job->Host.OnPoll = OnPoll;
    try {
        LoadStructureFromText(job->Copy, SaveStructureToText(FStructure));
    } catch (const std::exception& e) {
        if (OnStatus) OnStatus("Live preview idle: " + OneLine(e.what()));
        return;
    }
    FJob = std::move(job);
    TJob* running = FJob.get();
    running->Host.Start = Clock();
    Launch([running] { running->Result = running->Copy.Engine().RunExecute(); }, [this] { Finished(); });
}

void TLivePreview::Finished() {
    const std::unique_ptr<TJob> job = std::move(FJob);
    if (!job) return;
    if (!job->Host.Cancelled && job->Generation == FGeneration && !FStructure.Engine().Running)
        ShowResults(*job);
    // An edit that came while the run was stopping, after its wait was over, is previewed now.
    if (FEnabled && FDue && !FTimer->Waiting() && !FStructure.Engine().Running) Start();
}

void TLivePreview::ShowResults(TJob& job) {
    const std::vector<TBaseItem*>& own = FStructure.Items;
    const std::vector<TBaseItem*>& copy = job.Copy.Items;
    if (own.size() != copy.size()) return;
    for (size_t i = 0; i < own.size(); ++i)
        if (own[i]->Kind() && own[i]->Kind() == copy[i]->Kind()) own[i]->ShowRunOf(*copy[i]);
    // The cords tell what passed in the preview, as after a run of the structure itself.
    if (FStructure.Engine().RecordLinks) FStructure.Engine().TakeLinkRecords(job.Copy.Engine());
    if (!OnStatus) return;
    const TRunResult& result = job.Result;
    if (result.Outcome == TRunOutcome::Stopped && job.Host.LimitHit)
        OnStatus("Live preview stopped at its limit");
    else
        OnStatus("Live preview: " + OneLine(result.Message));
}
