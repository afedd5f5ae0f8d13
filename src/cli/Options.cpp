#include "cli/Options.h"

#include "framework/MemoryBudget.h"

#include <cerrno>
#include <cstdlib>

const char Usage[] = "Usage: strandwise-run [options] FILE\n"
                     "Runs a structure file and writes the text of every Viewer to standard output.\n"
                     "FILE must be a regular file (not - or a device).\n"
                     "\n"
                     "Options:\n"
                     "  --json               write one JSON object with the run's results instead\n"
                     "  --clipboard TEXT     the clipboard's text at the start (default empty)\n"
                     "  --max-passes N       stop after N passes\n"
                     "  --timeout SECONDS    stop after that time\n"
                     "  --max-memory BYTES   what the items of the run may hold together, with K, M or\n"
                     "                       G for binary units (default: a quarter of the memory)\n"
                     "  --input ITEM=PATH    the File or Large file item ITEM reads PATH in this run;\n"
                     "                       - is standard input\n"
                     "  --output ITEM=PATH   the File or Large file item ITEM writes PATH in this run;\n"
                     "                       - is standard output, which then carries only its bytes\n"
                     "  --set ITEM.SETTING=VALUE\n"
                     "                       the item's stored SETTING is VALUE in this run, as if the\n"
                     "                       file said so (a multi-line text with LF line ends, 1 or 0\n"
                     "                       for a box)\n"
                     "  --list               list the items and their settings (with --json: as JSON);\n"
                     "                       implies --no-run\n"
                     "  --save OUT           save the structure, as loaded, to OUT right after loading\n"
                     "  --no-run             load (and save) only\n"
                     "  --check-linewise     load only, and tell whether the structure gives the same\n"
                     "                       bytes for the parts of its input cut at line ends, run\n"
                     "                       one after another: silent with status 0 when it does,\n"
                     "                       else one line naming the first item that does not, status 5\n"
                     "  -q, --quiet          no load summary and no closing line (N passes, S seconds,\n"
                     "                       MESSAGE) on standard error; errors are still written\n"
                     "  -h, --help           show this help\n"
                     "  --version            show the version\n"
                     "\n"
                     "ITEM is the item's position in the structure (1, 2, ...), as --list shows it, or\n"
                     "its kind and its number among the items of that kind (largefile:2).\n"
                     "\n"
                     "Exit status: 0 done (or its output closed), 1 halted on an error or standard\n"
                     "output not written, 2 usage error or file not loaded, 3 stopped by a limit or\n"
                     "an interrupt (SIGINT, SIGTERM, SIGHUP), 4 done but items reported errors, 5 (with\n"
                     "--check-linewise) the structure does not split safely by lines.\n";

namespace {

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

uint64_t ParseMemory(const std::string& option, const std::string& value) {
    uint64_t bytes = 0;
    if (!ParseMemorySize(value, bytes))
        throw TUsageError(option + " needs a size in bytes, with K, M or G for binary units, not \"" + value +
                          "\"");
    return bytes;
}

// --input and --output: ITEM=PATH, PATH not empty.
TOverrideOption ParsePathOption(TOverrideOption::TKind kind, const std::string& option,
                                const std::string& value) {
    const size_t equals = value.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
        throw TUsageError(option + " needs ITEM=PATH, not \"" + value + "\"");
    return {kind, option + " " + value, value.substr(0, equals), "", value.substr(equals + 1)};
}

// --set: ITEM.SETTING=VALUE; VALUE may be empty and may hold "=" and ".".
TOverrideOption ParseSetOption(const std::string& option, const std::string& value) {
    const size_t equals = value.find('=');
    const size_t dot = value.find('.');
    if (equals == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 >= equals)
        throw TUsageError(option + " needs ITEM.SETTING=VALUE, not \"" + value + "\"");
    return {TOverrideOption::Set, option + " " + value, value.substr(0, dot),
            value.substr(dot + 1, equals - dot - 1), value.substr(equals + 1)};
}

// Standard input and output can each be given to one item only; the report of --json and the
// bytes of an item cannot share standard output.
void CheckStandardStreams(const TOptions& options) {
    int inputs = 0;
    int outputs = 0;
    for (const TOverrideOption& o : options.Overrides) {
        if (o.Value != "-") continue;
        inputs += o.Kind == TOverrideOption::Input;
        outputs += o.Kind == TOverrideOption::Output;
    }
    if (inputs > 1) throw TUsageError("only one --input can name - (standard input)");
    if (outputs > 1) throw TUsageError("only one --output can name - (standard output)");
    if (outputs > 0 && options.Json)
        throw TUsageError(
            "--json cannot be used with --output ITEM=-: standard output carries the item's bytes");
}

class TParser {
public:
    TParser(int argc, char** argv) : FArgs(argv + 1, argv + argc) {}

    TOptions Parse() {
        for (FIndex = 0; FIndex < FArgs.size(); ++FIndex) {
            Take(FArgs[FIndex]);
            // Answered at once, whatever follows.
            if (FOptions.Help || FOptions.Version) return FOptions;
        }
        if (FOptions.File.empty()) throw TUsageError("no structure file given");
        CheckStandardStreams(FOptions);
        return FOptions;
    }

private:
    void Take(std::string arg) {
        FInline = arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos;
        if (FInline) {
            FValue = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
        }
        FArg = arg;
        if (!TakeSwitch(arg) && !TakeValued(arg)) TakeFile(arg);
    }

    bool TakeSwitch(const std::string& arg) {
        if (arg == "-h" || arg == "--help")
            FOptions.Help = true;
        else if (arg == "--version")
            FOptions.Version = true;
        else if (arg == "--json")
            FOptions.Json = true;
        else if (arg == "--no-run")
            FOptions.NoRun = true;
        else if (arg == "--list")
            FOptions.List = FOptions.NoRun = true;
        else if (arg == "-q" || arg == "--quiet")
            FOptions.Quiet = true;
        else if (arg == "--check-linewise")
            FOptions.CheckLineWise = FOptions.NoRun = true;
        else
            return false;
        return true;
    }

    bool TakeValued(const std::string& arg) {
        if (arg == "--clipboard")
            FOptions.Clipboard = Next();
        else if (arg == "--max-passes")
            FOptions.MaxPasses = ParseCount(arg, Next());
        else if (arg == "--timeout")
            FOptions.Timeout = ParseSeconds(arg, Next());
        else if (arg == "--max-memory")
            FOptions.MaxMemory = ParseMemory(arg, Next());
        else if (arg == "--save")
            FOptions.SaveTo = Next();
        else if (arg == "--input")
            FOptions.Overrides.push_back(ParsePathOption(TOverrideOption::Input, arg, Next()));
        else if (arg == "--output")
            FOptions.Overrides.push_back(ParsePathOption(TOverrideOption::Output, arg, Next()));
        else if (arg == "--set")
            FOptions.Overrides.push_back(ParseSetOption(arg, Next()));
        else
            return false;
        return true;
    }

    void TakeFile(const std::string& arg) {
        if (arg.size() > 1 && arg[0] == '-') throw TUsageError("unknown option " + arg);
        // Elsewhere - is standard input, and a structure is read only from a regular file (a file
        // named - is ./-).
        if (arg == "-") throw TUsageError("- is not a structure file; give the path of a .stw file");
        if (!FOptions.File.empty())
            throw TUsageError("only one structure file can be run, got \"" + FOptions.File + "\" and \"" +
                              arg + "\"");
        FOptions.File = arg;
    }

    std::string Next() {
        if (FInline) return FValue;
        if (FIndex + 1 >= FArgs.size()) throw TUsageError(FArg + " needs a value");
        return FArgs[++FIndex];
    }

    std::vector<std::string> FArgs;
    size_t FIndex = 0;
    TOptions FOptions;
    std::string FArg;
    std::string FValue;
    bool FInline = false;
};

} // namespace

TOptions ParseOptions(int argc, char** argv) {
    return TParser(argc, argv).Parse();
}
