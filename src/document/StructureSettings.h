#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TStructure;

// The stored settings of a structure's items under the names their kinds declare (TSettingTable),
// so that a run can be given some of them from outside (the runner's --set and --list).

struct TItemSetting {
    std::string Name;
    // As the file has it: a multi-line text with LF line ends, "1" or "0" for a box.
    std::string Value;
};

struct TItemSettings {
    size_t Position = 0; // in Items, from 1
    std::string Kind;
    std::vector<TItemSetting> Settings;
};

// Every item's settings with their values, in Items order.
std::vector<TItemSettings> ListItemSettings(TStructure& structure);

// The position in Items (from 1) that reference names: a position ("3") or a kind's name with
// the item's number among the items of that kind ("largefile:2"). Raises EError saying why when
// it names no item.
size_t FindItemByReference(const TStructure& structure, const std::string& reference);

struct TSettingChange {
    size_t Position = 0; // in Items, from 1
    std::string Name;
    std::string Value;  // as the file would have it
    std::string Origin; // where the change comes from, to begin its messages with ("--set 3.x=1")
};

// Gives the items these values as if their file had said so: the structure is saved, the values
// go into the saved elements, later changes of one setting over earlier ones, and the document is
// loaded in place of the structure, so the rules, limits and messages of loading hold (EValueError
// for a value that does not fit). A name the item's kind does not declare raises EError "ORIGIN:
// item 3 (select) has no setting global". Whatever fails, the structure stays as it was.
void ApplySettingChanges(TStructure& structure, const std::vector<TSettingChange>& changes);
