#pragma once

#include <cstddef>

// What long work inside one pull reports as it goes (a search over a long text, a replacement
// built match by match): its steps, so that a stop, a time limit or the window's messages reach
// it, and the bytes it builds, so that the run's memory budget holds. Most steps only count down:
// the work is looked at when the count runs out, at a pace its owner sets.
class TWorkMeter {
public:
    virtual ~TWorkMeter() = default;

    void Step() {
        if (--FStepsLeft <= 0) StepsDone();
    }
    // The work has built this many bytes that nobody holds yet; raises when they would break the
    // run's memory budget.
    virtual void Building(size_t bytes) = 0;

protected:
    // The count ran out: the owner looks for a stop and counts anew.
    virtual void StepsDone() = 0;
    int FStepsLeft = 1;
};
