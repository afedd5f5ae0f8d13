#pragma once

#include "framework/LinkRecord.h"
#include "framework/Services.h"

#include <memory>
#include <vector>

class TStructure;

// The run engine's passes as they go today, kept apart from framework/RunEngine so that a change
// there is measured against it. It drives a structure's own items through the structure's engine
// state (its active list, its flags) and tells the host what the engine tells it, in the same
// order: RunStart on every item, passes over the active list, each finished item erased from it at
// once, the progress and the read progress before the passes the host asks for, PassCompleted
// after every pass, RunEnd on every item that started. With the engine's RecordLinks set, every
// link gets a record for the run, kept until the next run. Left out, as no structure the tests
// make needs them: the check of the run's files, pauses and the large stack.
class TReferenceEngine {
public:
    explicit TReferenceEngine(TStructure& structure) : FStructure(structure) {}
    TRunResult Run(TRunHost& host);

private:
    void StartLinkRecords();

    TStructure& FStructure;
    std::vector<std::unique_ptr<TLinkRecord>> FLinkRecords;
};
