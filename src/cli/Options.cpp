/*
 * Turns the command line into a TOptions or throws a TUsageError with the message for the user.
 * TParser checks the long options in the raw arguments first, lets getopt_long hand the options
 * one by one to Take, then takes the remaining words as the structure file and last checks the
 * rules that span several options. Item overrides are only split into their parts here, not looked
 * up in a structure. getopt_long keeps its state in globals, so two parses must not run at the
 * same time.
 */
#include "cli/Options.h"

#include "framework/MemoryBudget.h"

#include <cerrno>
#include <cstdlib>
#include <getopt.h>

// This text is kept by hand: a new option needs its entry in LongOptions, its case in Take and its
// lines here.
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
                     "                       file said so (a text byte for byte; 1, 0, true, false,\n"
                     "                       yes, no, on or off for a box)\n"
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
                     "An option's value follows it, or comes after = (--max-passes=5); -- ends the\n"
                     "options.\n"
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
    // strtoll alone would take leading blanks and a sign, so " 5", "+5" and "-5" are refused here,
    // as is an empty value.
    const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) throw TUsageError(option + " needs a whole number, not \"" + value + "\"");
    // strtoll reports overflow through errno but never clears it, so an old ERANGE would refuse a
    // good number. 9223372036854775808, one above the limit, sets it.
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
    // An empty value needs its own test, since strtod then stops at the closing null just as after
    // a full number. Writing !(s >= 0) rather than s < 0 also refuses "nan", which compares false
    // with everything.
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
    // The first = ends ITEM, so the path may hold more of them: "2=a=b.txt" is item 2 and path
    // "a=b.txt". The setting's place in the result stays empty.
    const size_t equals = value.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
        throw TUsageError(option + " needs ITEM=PATH, not \"" + value + "\"");
    return {kind, option + " " + value, value.substr(0, equals), "", value.substr(equals + 1)};
}

// --set: ITEM.SETTING=VALUE; VALUE may be empty and may hold "=" and ".".
TOverrideOption ParseSetOption(const std::string& option, const std::string& value) {
    const size_t equals = value.find('=');
    const size_t dot = value.find('.');
    // In "3.mode=a.b=c" the first dot is at 1 and the first = at 6, which gives "3", "mode" and
    // "a.b=c". The last test refuses an empty setting, as in "3.=x", and a dot that belongs to the
    // value, as in "3=a.b".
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
        // Each comparison adds 0 or 1. A --set whose value is "-" counts for neither, because
        // there it is plain text.
        inputs += o.Kind == TOverrideOption::Input;
        outputs += o.Kind == TOverrideOption::Output;
    }
    if (inputs > 1) throw TUsageError("only one --input can name - (standard input)");
    if (outputs > 1) throw TUsageError("only one --output can name - (standard output)");
    if (outputs > 0 && options.Json)
        throw TUsageError(
            "--json cannot be used with --output ITEM=-: standard output carries the item's bytes");
}

// The long options, getopt_long's way: every name in full (abbreviations are refused before
// getopt_long could take them), the short ones as their letter, the rest numbered from 256.
enum TOptionCode {
    OptHelp = 'h',
    OptQuiet = 'q',
    // From 256 on, a code cannot equal a letter, nor the '?' and ':' that getopt_long returns for
    // errors.
    OptVersion = 256,
    OptJson,
    OptNoRun,
    OptList,
    OptCheckLineWise,
    OptClipboard,
    OptMaxPasses,
    OptTimeout,
    OptMaxMemory,
    OptSave,
    OptInput,
    OptOutput,
    OptSet,
};

// With a null flag getopt_long returns the last field as the option's code. The entry of nulls
// ends the table for getopt_long and for the loops below.
const option LongOptions[] = {
    {"help", no_argument, nullptr, OptHelp},
    {"quiet", no_argument, nullptr, OptQuiet},
    {"version", no_argument, nullptr, OptVersion},
    {"json", no_argument, nullptr, OptJson},
    {"no-run", no_argument, nullptr, OptNoRun},
    {"list", no_argument, nullptr, OptList},
    {"check-linewise", no_argument, nullptr, OptCheckLineWise},
    {"clipboard", required_argument, nullptr, OptClipboard},
    {"max-passes", required_argument, nullptr, OptMaxPasses},
    {"timeout", required_argument, nullptr, OptTimeout},
    {"max-memory", required_argument, nullptr, OptMaxMemory},
    {"save", required_argument, nullptr, OptSave},
    {"input", required_argument, nullptr, OptInput},
    {"output", required_argument, nullptr, OptOutput},
    {"set", required_argument, nullptr, OptSet},
    {nullptr, 0, nullptr, 0},
};

// Matches the whole name only; null when the table has no such option.
const option* LongOption(const std::string& name) {
    for (const option* o = LongOptions; o->name; ++o)
        if (name == o->name) return o;
    return nullptr;
}

// The option's name as the user writes it, for messages.
std::string OptionName(int code) {
    for (const option* o = LongOptions; o->name; ++o)
        if (o->val == code) return std::string("--") + o->name;
    // Reached for a letter without a long name, so 'x' gives "-x". -h and -q share their codes
    // with --help and --quiet and are named in that form.
    return std::string("-") + static_cast<char>(code);
}

// What getopt_long would take in a way of its own: an abbreviation of a long option, and a value
// given to an option that takes none.
void CheckLongOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Everything after -- is a file name, even when it starts with dashes.
        if (arg == "--") return;
        if (arg.rfind("--", 0) != 0) continue;
        const size_t equals = arg.find('=');
        // For "--max-passes=5" the = is at 12, so 10 characters from position 2 give "max-passes".
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const option* known = LongOption(name);
        if (!known) throw TUsageError("unknown option --" + name);
        if (known->has_arg == no_argument && equals != std::string::npos)
            throw TUsageError("--" + name + " takes no value");
        // The value of an option that takes one is not an option itself.
        if (known->has_arg == required_argument && equals == std::string::npos) ++i;
    }
}

// Meant for one parse: FOptions gathers the results as it goes, and argv is borrowed and must
// outlive the parser.
class TParser {
public:
    TParser(int argc, char** argv) : FArgc(argc), FArgv(argv) {}

    TOptions Parse() {
        // Has to come before getopt_long, which would accept an abbreviation without a word. It
        // also means that an unknown long option is an error even after --help.
        CheckLongOptions(FArgc, FArgv);
        // Keeps getopt_long from printing messages of its own; Take throws them instead.
        opterr = 0;
        optind = 0; // from the start, as if never called before
        // The leading colon makes a missing value come back as ':' rather than '?', so Take can
        // tell the two errors apart.
        for (int code; (code = getopt_long(FArgc, FArgv, ":hq", LongOptions, nullptr)) != -1;) {
            Take(code);
            // Answered at once, whatever follows.
            if (FOptions.Help || FOptions.Version) return FOptions;
        }
        // GNU getopt_long moves words that are not options behind the options, so FILE may also
        // stand before or between them, unless POSIXLY_CORRECT is set.
        for (int i = optind; i < FArgc; ++i)
            TakeFile(FArgv[i]);
        if (FOptions.File.empty()) throw TUsageError("no structure file given");
        // Waits until all options are in, since --json may come before or after the --output it
        // conflicts with.
        CheckStandardStreams(FOptions);
        return FOptions;
    }

private:
    void Take(int code) {
        // Both error codes are handled before optarg is read; optopt then holds the option at
        // fault. Unknown long names have been refused already, so here it is a letter.
        if (code == '?') throw TUsageError("unknown option -" + std::string(1, static_cast<char>(optopt)));
        if (code == ':') throw TUsageError(OptionName(optopt) + " needs a value");
        const std::string name = OptionName(code);
        // optarg is null for an option without a value, and a std::string must not be built from
        // null.
        const std::string value = optarg ? optarg : "";
        switch (code) {
        case OptHelp: FOptions.Help = true; break;
        case OptVersion: FOptions.Version = true; break;
        case OptQuiet: FOptions.Quiet = true; break;
        case OptJson: FOptions.Json = true; break;
        case OptNoRun: FOptions.NoRun = true; break;
        // Listing also sets NoRun, as the line-wise check does, and no option clears it again.
        case OptList: FOptions.List = FOptions.NoRun = true; break;
        case OptCheckLineWise: FOptions.CheckLineWise = FOptions.NoRun = true; break;
        // For this and the other single values the last one given wins, whereas --input, --output
        // and --set add up in the order given.
        case OptClipboard: FOptions.Clipboard = value; break;
        case OptMaxPasses: FOptions.MaxPasses = ParseCount(name, value); break;
        case OptTimeout: FOptions.Timeout = ParseSeconds(name, value); break;
        case OptMaxMemory: FOptions.MaxMemory = ParseMemory(name, value); break;
        case OptSave: FOptions.SaveTo = value; break;
        case OptInput:
            FOptions.Overrides.push_back(ParsePathOption(TOverrideOption::Input, name, value));
            break;
        case OptOutput:
            FOptions.Overrides.push_back(ParsePathOption(TOverrideOption::Output, name, value));
            break;
        case OptSet: FOptions.Overrides.push_back(ParseSetOption(name, value)); break;
        }
    }

    void TakeFile(const std::string& arg) {
        // Elsewhere - is standard input, and a structure is read only from a regular file (a file
        // named - is ./-).
        if (arg == "-") throw TUsageError("- is not a structure file; give the path of a .stw file");
        // Two names are an error rather than the last one winning; the message shows both.
        if (!FOptions.File.empty())
            throw TUsageError("only one structure file can be run, got \"" + FOptions.File + "\" and \"" +
                              arg + "\"");
        FOptions.File = arg;
    }

    int FArgc;
    char** FArgv;
    TOptions FOptions;
};

} // namespace

// A new parser for each call starts with default options, so nothing carries over from an earlier
// one.
TOptions ParseOptions(int argc, char** argv) {
    return TParser(argc, argv).Parse();
}
