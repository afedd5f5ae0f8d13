/*
 * Turns the override options into changes of a loaded structure, in two stages. ResolveOverrides
 * looks up and checks each item without changing the structure, and ApplyOverrides then carries
 * out the result. Positions found in the first stage index Items in the second, so both need the
 * same structure with its items in the same order.
 */
#include "cli/Overrides.h"

#include "framework/Structure.h"
#include "items/FileBaseItem.h"

#include <map>

namespace {

// The File or Large file item an --input or --output names, if it can do what the option asks.
void CheckFileItem(const TStructure& structure, size_t position, const TOverrideOption& option) {
    const TBaseItem& item = *structure.Items[position - 1];
    const std::string label = ItemLabel(position, item);
    auto* file = dynamic_cast<const TFileBaseItem*>(&item);
    if (!file) throw TUsageError(option.Text + ": " + label + " is no File or Large file item");
    // An item with both ports linked counts as writing, so --input refuses it; one with neither
    // port linked is refused by both options.
    const bool reads = file->lpOutput->Peer() && !file->lpInput->Peer();
    const bool writes = file->lpInput->Peer() != nullptr;
    if (option.Kind == TOverrideOption::Input && !reads)
        throw TUsageError(option.Text + ": " + label +
                          (writes ? " writes its file (its \"write to file\" port is linked)"
                                  : " reads nothing (its \"read from file\" port is not linked)"));
    if (option.Kind == TOverrideOption::Output && !writes)
        throw TUsageError(option.Text + ": " + label +
                          " writes nothing (its \"write to file\" port is not linked)");
}

size_t FindItem(const TStructure& structure, const TOverrideOption& option) {
    try {
        return FindItemByReference(structure, option.Item);
    } catch (const EError& e) {
        throw TUsageError(option.Text + ": " + e.what());
    }
}

} // namespace

TRunOverrides ResolveOverrides(const TStructure& structure, const std::vector<TOverrideOption>& options) {
    TRunOverrides overrides;
    std::map<size_t, const TOverrideOption*> lastPath; // by item: its last --input or --output
    for (const TOverrideOption& option : options) {
        const size_t position = FindItem(structure, option);
        if (option.Kind == TOverrideOption::Set) {
            overrides.Changes.push_back({position, option.Setting, option.Value, option.Text});
            continue;
        }
        CheckFileItem(structure, position, option);
        // The last path option for an item decides on the stream: "a.txt" and then "-" ends on the
        // standard stream, though a.txt stays among the changes, while "-" and then "a.txt" leaves
        // only the path.
        lastPath[position] = &option;
        if (option.Value != "-") overrides.Changes.push_back({position, "path", option.Value, option.Text});
    }
    for (const auto& [position, option] : lastPath) {
        if (option->Value != "-") continue;
        overrides.StandardStreamItems.push_back(position);
        overrides.WritesStandardOutput |= option->Kind == TOverrideOption::Output;
    }
    return overrides;
}

void ApplyOverrides(TStructure& structure, const TRunOverrides& overrides) {
    try {
        ApplySettingChanges(structure, overrides.Changes);
    } catch (const EError& e) {
        throw TUsageError(e.what());
    }
    // Reached only when every setting was accepted, so a refused one switches no item to a
    // standard stream. The static_cast relies on CheckFileItem having passed these positions.
    for (size_t position : overrides.StandardStreamItems)
        static_cast<TFileBaseItem*>(structure.Items[position - 1])->SetUsesStandardStream(true);
}
