/*
 * Turns the registry's categories into plain menu data, without any widgets, which keeps pointers
 * to the registry's rows.
 */
#include "AddMenus.h"

#include "framework/ItemRegistry.h"

namespace {

TAddMenuCategory BuildCategory(const TItemRegistry& registry, int category) {
    TAddMenuCategory menu;
    menu.Caption = TItemRegistry::CategoryCaptions[category];
    menu.Description = TItemRegistry::CategoryDescriptions[category];
    int threshold = 100;
    for (const TItemClass& row : registry.Category(category)) {
        // Expects rows in ascending OrderBy. After 20, a row of 350 raises the threshold from 100
        // to 400 and adds one separator, however many hundreds were skipped.
        if (row.OrderBy >= threshold) {
            while (threshold <= row.OrderBy)
                threshold += 100;
            if (!menu.Entries.empty()) menu.Entries.push_back(TAddMenuEntry{});
        }
        menu.Entries.push_back(TAddMenuEntry{&row});
    }
    return menu;
}

} // namespace

std::vector<TAddMenuCategory> BuildAddMenu(const TItemRegistry& registry) {
    std::vector<TAddMenuCategory> menus;
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        menus.push_back(BuildCategory(registry, category));
    return menus;
}
