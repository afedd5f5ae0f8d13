#pragma once

#include <string>
#include <vector>

class TItemRegistry;
struct TItemClass;

// One entry of a category's Add submenu: a kind, or a separator between hundreds of OrderBy.
struct TAddMenuEntry {
    const TItemClass* Class = nullptr; // none for a separator
    bool IsSeparator() const { return Class == nullptr; }
};

// A category's submenu: its caption and hint and its entries.
struct TAddMenuCategory {
    std::string Caption;
    std::string Description;
    std::vector<TAddMenuEntry> Entries;
};

// The Add menu as the registry gives it: one submenu per category, the kinds in registry order,
// a separator wherever the order reaches a further hundred, never one at the top of a submenu.
std::vector<TAddMenuCategory> BuildAddMenu(const TItemRegistry& registry);
