#pragma once

#include "cli/Options.h"
#include "document/StructureSettings.h"

#include <cstddef>
#include <vector>

class TStructure;

// What the --set, --input and --output options ask of the loaded structure.
struct TRunOverrides {
    // The settings and paths to change, in the order given.
    std::vector<TSettingChange> Changes;
    // The File and Large file items (positions from 1) that read standard input or write
    // standard output instead of their paths.
    std::vector<size_t> StandardStreamItems;
    bool WritesStandardOutput = false;
};

// Finds the items the options name and checks that each can take what it is given: --input
// needs a File or Large file item that reads (its read port linked, its write port not),
// --output one that writes (its write port linked). A later option for one item or setting wins
// over an earlier one. Raises TUsageError naming the option and the item.
TRunOverrides ResolveOverrides(const TStructure& structure, const std::vector<TOverrideOption>& options);

// Gives the structure the changes, as its file would (ApplySettingChanges), then points the
// items of the standard streams at them. Raises TUsageError for a setting the item does not have
// or a value that does not fit; the structure then stays as loaded.
void ApplyOverrides(TStructure& structure, const TRunOverrides& overrides);
