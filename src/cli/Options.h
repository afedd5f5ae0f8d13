#pragma once

#include "xml/Errors.h"

#include <cstdint>
#include <string>
#include <vector>

// A command line the runner cannot follow; the runner names the cause in one line and exits 2.
class TUsageError : public EError {
public:
    using EError::EError;
};

// One --set, --input or --output, as given; they act in the order given.
struct TOverrideOption {
    enum TKind { Set, Input, Output };
    TKind Kind = Set;
    std::string Text;    // the option and its value, as messages name it: "--set 3.global=1"
    std::string Item;    // "3" or "largefile:2"
    std::string Setting; // --set only
    std::string Value;   // the setting's value, or the path ("-": the standard stream)
};

struct TOptions {
    bool Json = false;
    bool NoRun = false;
    bool List = false;
    bool Quiet = false;         // no load summary and no closing line on standard error
    bool CheckLineWise = false; // load, tell whether the structure splits by lines, run nothing
    std::string Clipboard;
    int64_t MaxPasses = -1;
    double Timeout = -1;
    uint64_t MaxMemory = 0; // what the run's items may hold together; 0: the default
    std::string SaveTo;
    std::vector<TOverrideOption> Overrides;
    std::string File;
    bool Help = false;
    bool Version = false;
};

extern const char Usage[];

// Raises TUsageError for a command line that asks for nothing the runner can do.
TOptions ParseOptions(int argc, char** argv);
