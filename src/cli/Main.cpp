// strandwise-run: loads a structure file, runs it to the end without a window and writes the
// text of every viewer to standard output.
#include "cli/ItemList.h"
#include "cli/Json.h"
#include "cli/LineWise.h"
#include "cli/Options.h"
#include "cli/Overrides.h"
#include "cli/RunnerHost.h"
#include "document/StructureFile.h"
#include "document/StructureSettings.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/Count.h"
#include "items/FileWriter.h"
#include "items/ItemClasses.h"
#include "items/RunOutput.h"
#include "items/Viewer.h"
#include "report/Report.h"
#include "xml/Errors.h"
#include "xml/SafeWrite.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The statuses of a run are ExitStatusOf's; these are the runner's own.
enum TExitStatus { ExitDone = 0, ExitNotWritten = 1, ExitUsage = 2, ExitNotLineWise = 5 };

// The texts of the viewers, in Items order.
std::string ViewersJson(const TStructure& structure) {
    std::string out = "[";
    for (auto* item : structure.Items)
        if (auto* viewer = dynamic_cast<const TViewerItem*>(item))
            out += (out.size() > 1 ? "," : "") + JsonString(viewer->Text());
    return out + "]";
}

// The totals of the Count items, in Items order; null for one that has counted nothing.
std::string CountsJson(const TStructure& structure) {
    std::string out = "[";
    for (auto* item : structure.Items)
        if (auto* count = dynamic_cast<const TCountItem*>(item))
            out += (out.size() > 1 ? "," : "") +
                   (count->HasCounted() ? std::to_string(count->Total()) : std::string("null"));
    return out + "]";
}

std::string TextsJson(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (const std::string& text : texts)
        out += (out.size() > 1 ? "," : "") + JsonString(text);
    return out + "]";
}

std::string JsonReport(const TStructure& structure, const TLoadResult& load, const TRunResult& run, bool ran,
                       const std::string& clipboard) {
    std::string out = "{\"load\":" + JsonString(LoadSummary(load));
    out += ",\"passes\":" + std::to_string(run.Passes);
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.3f", run.Seconds);
    out += ",\"seconds\":" + std::string(seconds);
    out += ",\"message\":" + JsonString(ran ? run.Message : "");
    out += ",\"halted\":" + std::string(run.Halted ? "true" : "false");
    out += ",\"errors\":" + TextsJson(run.ItemErrors);
    out += ",\"viewers\":" + ViewersJson(structure);
    out += ",\"counts\":" + CountsJson(structure);
    return out + ",\"clipboard\":" + JsonString(clipboard) + "}\n";
}

// Gives the structure the --set, --input and --output options and saves it as loaded when
// --save asks; the values are all taken before anything is written. False, after a message, when
// the program is to end with a usage error.
bool PrepareRun(TStructure& structure, const TOptions& options, bool& writesStandardOutput) {
    try {
        const TRunOverrides overrides = ResolveOverrides(structure, options.Overrides);
        writesStandardOutput = overrides.WritesStandardOutput;
        const std::string asLoaded = options.SaveTo.empty() ? "" : SaveStructureToText(structure);
        ApplyOverrides(structure, overrides);
        if (!options.SaveTo.empty()) WriteFileAtomically(options.SaveTo, asLoaded);
    } catch (const TUsageError& e) {
        std::cerr << "strandwise-run: " << e.what() << '\n';
        return false;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return false;
    }
    return true;
}

std::string ListText(TStructure& structure, bool json) {
    const std::vector<TItemSettings> items = ListItemSettings(structure);
    return json ? ItemListJson(items) : ItemListText(items);
}

// Standard output that could not be written ends the program with the reason, after everything
// else it had to say; status 0 for nothing failed (or a reader that went away).
int WriteResults(const std::function<void(TFileWriter&)>& write) {
    const std::string failure = WriteStandardOutput(write);
    if (failure.empty()) return ExitDone;
    std::cerr << failure << '\n';
    return ExitNotWritten;
}

// A structure that could not be loaded: one line naming the cause (the reason names the file),
// and with --json one object that says so in its place.
int LoadFailed(const TOptions& options, const std::string& cause) {
    std::cerr << "strandwise-run: " << cause << '\n';
    if (options.Json)
        WriteResults([&](TFileWriter& out) {
            out.Write("{\"load\":" + JsonString(cause) + ",\"halted\":true,\"message\":" + JsonString(cause) +
                      "}\n");
        });
    return ExitUsage;
}

int Run(const TOptions& options) {
    TStructure structure(StandardRegistry());
    TRunnerHost host(structure);
    host.MaxPasses = options.MaxPasses;
    host.Timeout = options.Timeout;
    if (options.MaxMemory > 0) structure.Engine().MemoryLimit = options.MaxMemory;
    TMemoryClipboard clipboard;
    clipboard.Text = options.Clipboard;
    structure.Engine().Host = &host;
    structure.Clipboard = &clipboard;

    TLoadResult load;
    try {
        load = LoadStructure(structure, options.File);
    } catch (const std::exception& e) {
        return LoadFailed(options, options.File + ": " + e.what());
    }
    if (!load.Loaded) return LoadFailed(options, load.Reason);
    if (!options.Quiet) std::cerr << LoadSummary(load) << '\n';

    bool writesStandardOutput = false;
    if (!PrepareRun(structure, options, writesStandardOutput)) return ExitUsage;
    if (options.CheckLineWise) {
        const std::optional<std::string> fault = FirstNotLineWise(structure);
        if (!fault) return ExitDone;
        std::cerr << "strandwise-run: " << *fault << '\n';
        return ExitNotLineWise;
    }
    if (options.List)
        return WriteResults([&](TFileWriter& out) { out.Write(ListText(structure, options.Json)); });

    TRunResult run;
    if (!options.NoRun) {
        // A line rewritten in place belongs on a terminal, never in a file, a pipe or the JSON.
        if (!options.Json && !options.Quiet && ::isatty(STDERR_FILENO)) host.ShowProgressLine();
        run = structure.Engine().RunExecute();
        for (const std::string& error : run.ItemErrors)
            std::cerr << error << '\n';
        if (!options.Quiet) std::cerr << RunClosingLine(run) << '\n';
    }
    int written = ExitDone;
    if (options.Json)
        written = WriteResults([&](TFileWriter& out) {
            out.Write(JsonReport(structure, load, run, !options.NoRun, clipboard.Text));
        });
    else if (!writesStandardOutput)
        written = WriteResults([&](TFileWriter& out) { WriteViewerTexts(structure, out); });
    if (written != ExitDone) return written;
    return options.NoRun ? ExitDone : ExitStatusOf(run.Outcome);
}

} // namespace

int main(int argc, char** argv) {
    // A closed standard output (| head) or pipe is a write error the run ends on, "Output
    // closed", rather than a signal that ends the program before it can tidy up.
    std::signal(SIGPIPE, SIG_IGN);
    TOptions options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const TUsageError& e) {
        std::cerr << "strandwise-run: " << e.what() << " (see strandwise-run --help)\n";
        return ExitUsage;
    }
    if (options.Help) {
        std::cout << Usage;
        return ExitDone;
    }
    if (options.Version) {
        std::cout << "strandwise-run " << STRANDWISE_VERSION << '\n';
        return ExitDone;
    }
    return Run(options);
}
