// strandwise-run: loads a structure file, runs it to the end without a window and writes the
// text of every viewer to standard output.
#include "cli/Json.h"
#include "cli/RunnerHost.h"
#include "document/StructureFile.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/Count.h"
#include "items/ItemClasses.h"
#include "items/RunOutput.h"
#include "items/Viewer.h"
#include "xml/Attributes.h"
#include "xml/Errors.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The statuses of a run are ExitStatusOf's; these are the runner's own.
enum TExitStatus { ExitDone = 0, ExitUsage = 2 };

struct TOptions {
    bool Json = false;
    bool NoRun = false;
    std::string Clipboard;
    int64_t MaxPasses = -1;
    double Timeout = -1;
    std::string SaveTo;
    std::string File;
};

const char Usage[] = "Usage: strandwise-run [options] FILE\n"
                     "Runs a structure file and writes the text of every Viewer to standard output.\n"
                     "\n"
                     "Options:\n"
                     "  --json               write one JSON object with the run's results instead\n"
                     "  --clipboard TEXT     the clipboard's text at the start (default empty)\n"
                     "  --max-passes N       stop after N passes\n"
                     "  --timeout SECONDS    stop after that time\n"
                     "  --save OUT           save the structure to OUT right after loading\n"
                     "  --no-run             load (and save) only\n"
                     "  -h, --help           show this help\n"
                     "  --version            show the version\n"
                     "\n"
                     "Exit status: 0 done, 1 halted on an error, 2 usage error or file not loaded,\n"
                     "3 stopped by a limit or an interrupt, 4 done but items reported errors.\n";

class TUsageError : public EError {
public:
    using EError::EError;
};

// Line ends of messages meant for a window become plain line feeds on a terminal.
std::string ForTerminal(const std::string& text) {
    return CrLfToLf(text);
}

// Any count up to 2^63 - 1; a larger one is refused rather than cut to fit.
int64_t ParseCount(const std::string& option, const std::string& value) {
    const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) throw TUsageError(option + " needs a whole number, not \"" + value + "\"");
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(value.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0')
        throw TUsageError(option + " takes at most " + std::to_string(INT64_MAX) + ", not " + value);
    return static_cast<int64_t>(n);
}

double ParseSeconds(const std::string& option, const std::string& value) {
    char* end = nullptr;
    double s = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(s >= 0))
        throw TUsageError(option + " needs a number of seconds, not \"" + value + "\"");
    return s;
}

// Returns false when the program should only print help or version (already done).
bool ParseOptions(int argc, char** argv, TOptions& options) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            value = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
            inlineValue = true;
        }
        auto next = [&]() {
            if (inlineValue) return value;
            if (i + 1 >= args.size()) throw TUsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "-h" || arg == "--help") {
            std::cout << Usage;
            return false;
        } else if (arg == "--version") {
            std::cout << "strandwise-run " << STRANDWISE_VERSION << '\n';
            return false;
        } else if (arg == "--json") {
            options.Json = true;
        } else if (arg == "--no-run") {
            options.NoRun = true;
        } else if (arg == "--clipboard") {
            options.Clipboard = next();
        } else if (arg == "--max-passes") {
            options.MaxPasses = ParseCount(arg, next());
        } else if (arg == "--timeout") {
            options.Timeout = ParseSeconds(arg, next());
        } else if (arg == "--save") {
            options.SaveTo = next();
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw TUsageError("unknown option " + arg);
        } else if (!options.File.empty()) {
            throw TUsageError("only one structure file can be run, got \"" + options.File + "\" and \"" +
                              arg + "\"");
        } else {
            options.File = arg;
        }
    }
    if (options.File.empty()) throw TUsageError("no structure file given");
    return true;
}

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

void WriteJson(const TStructure& structure, const TLoadResult& load, const TRunResult& run, bool ran,
               const std::string& clipboard) {
    std::string out = "{\"load\":" + JsonString(load.Summary);
    out += ",\"passes\":" + std::to_string(run.Passes);
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.3f", run.Seconds);
    out += ",\"seconds\":" + std::string(seconds);
    out += ",\"message\":" + JsonString(ran ? run.Message : "");
    out += ",\"halted\":" + std::string(run.Halted ? "true" : "false");
    out += ",\"errors\":" + TextsJson(run.ItemErrors);
    out += ",\"viewers\":" + ViewersJson(structure);
    out += ",\"counts\":" + CountsJson(structure);
    out += ",\"clipboard\":" + JsonString(clipboard) + "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int Run(const TOptions& options) {
    TStructure structure(StandardRegistry());
    TRunnerHost host(structure);
    host.MaxPasses = options.MaxPasses;
    host.Timeout = options.Timeout;
    TMemoryClipboard clipboard;
    clipboard.Text = options.Clipboard;
    structure.Host = &host;
    structure.Clipboard = &clipboard;

    TLoadResult load;
    try {
        load = LoadStructure(structure, options.File);
    } catch (const std::exception& e) {
        std::cerr << options.File << ": " << ForTerminal(e.what()) << '\n';
        return ExitUsage;
    }
    std::cerr << load.Summary << '\n';
    for (auto& error : host.Errors)
        std::cerr << ForTerminal(error) << '\n';
    if (!load.Loaded) return ExitUsage;

    if (!options.SaveTo.empty()) {
        try {
            SaveStructure(structure, options.SaveTo);
        } catch (const std::exception& e) {
            std::cerr << ForTerminal(e.what()) << '\n';
            return ExitUsage;
        }
    }

    TRunResult run;
    if (!options.NoRun) {
        run = structure.RunExecute();
        for (const std::string& error : run.ItemErrors)
            std::cerr << ForTerminal(error) << '\n';
        std::cerr << RunClosingLine(run) << '\n';
    }
    if (options.Json)
        WriteJson(structure, load, run, !options.NoRun, clipboard.Text);
    else
        WriteViewerTexts(structure, stdout);
    std::fflush(stdout);
    return options.NoRun ? ExitDone : ExitStatusOf(run.Outcome);
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    try {
        if (!ParseOptions(argc, argv, options)) return ExitDone;
    } catch (const TUsageError& e) {
        std::cerr << "strandwise-run: " << e.what() << "\n\n" << Usage;
        return ExitUsage;
    }
    return Run(options);
}
