// libFuzzer target: the bytes are a structure file. Each input is loaded; if it loads, it is saved
// to text, run for a few passes and a few milliseconds, and the saved text must load again and save
// to the same text, since the program must never write a file it refuses. File items read and write
// only inside a folder of the fuzzer's own.
#include "document/StructureFile.h"
#include "framework/Structure.h"
#include "items/FileBaseItem.h"
#include "items/ItemClasses.h"
#include "xml/Errors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int64_t MaxPasses = 200;
constexpr double MaxSeconds = 0.05;

// Stops a run after a number of passes or a time, whichever comes first, also inside a long read.
class TBoundedHost : public TQuietHost {
public:
    TStructure* Structure = nullptr;
    void RunningChanged(bool running) override {
        if (running) FStart = Now();
    }
    void PassCompleted(int64_t passes) override {
        if (passes >= MaxPasses) Structure->Engine().StopRequested = true;
        PollStop();
    }
    void PollStop() override {
        if (Now() - FStart > MaxSeconds) Structure->Engine().StopRequested = true;
    }

private:
    double FStart = 0;
};

constexpr int SandboxFiles = 3;
// Plain characters, so that the removal at exit needs no object that may be gone by then.
char SandboxName[] = "/tmp/strandwise-fuzz-XXXXXX";

void RemoveSandbox() {
    for (int i = 0; i < SandboxFiles; ++i)
        unlink((std::string(SandboxName) + "/f" + std::to_string(i)).c_str());
    rmdir(SandboxName);
}

// A folder that the file items of every input use, so that no input reaches a file of the machine;
// removed when the fuzzer ends.
const char* Sandbox() {
    static const bool made = [] {
        if (!mkdtemp(SandboxName)) std::abort();
        std::atexit(RemoveSandbox);
        return true;
    }();
    (void)made;
    return SandboxName;
}

void ConfineFiles(TStructure& structure) {
    int n = 0;
    for (TBaseItem* item : structure.Items)
        if (auto* file = dynamic_cast<TFileBaseItem*>(item))
            file->SetPath(std::string(Sandbox()) + "/f" + std::to_string(n++ % SandboxFiles));
}

// The saved text must load and save to itself.
void CheckRoundTrip(const std::string& saved) {
    TQuietHost host;
    TStructure again(StandardRegistry());
    again.Engine().Host = &host;
    try {
        if (!LoadStructureFromText(again, saved).Loaded) std::abort();
        if (SaveStructureToText(again) != saved) std::abort();
    } catch (const EError& e) {
        std::fprintf(stderr, "the saved text does not load again: %s\n", e.what());
        std::abort();
    }
}

// Loads, saves and runs the input; the saved text, or nothing when the input was refused.
std::string LoadSaveAndRun(const std::string& text) {
    TBoundedHost host;
    TStructure structure(StandardRegistry());
    host.Structure = &structure;
    structure.Engine().Host = &host;
    try {
        if (!LoadStructureFromText(structure, text).Loaded) return "";
    } catch (const EError&) {
        return ""; // refused with a message: what a hostile file should get
    }
    ConfineFiles(structure);
    const std::string saved = SaveStructureToText(structure);
    structure.Engine().RunExecute();
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string saved = LoadSaveAndRun(std::string(reinterpret_cast<const char*>(data), size));
    // Loaded once the first structure is gone, so that the links take the same palette colours.
    if (!saved.empty()) CheckRoundTrip(saved);
    return 0;
}
