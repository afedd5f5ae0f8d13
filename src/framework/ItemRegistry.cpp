/*
 * Keeps one sorted row list per category and finds rows by name or by an item's class. Lookups
 * scan the categories in menu order and return pointers into these lists, so registering another
 * kind in the same category can invalidate a pointer obtained earlier.
 */
#include "framework/ItemRegistry.h"

#include "xml/Errors.h"

const char* const TItemRegistry::CategoryCaptions[CategoryCount] = {
    "Input/Output", "RegExps", "String operations", "Single/Multiple", "Stream operations", "Other"};

const char* const TItemRegistry::CategoryDescriptions[CategoryCount] = {
    "Items that communicate with the system",
    "Items that use RegExps",
    "String operations",
    "Items that operate on multiple inputs or outputs",
    "Items that reorder or thin out a stream of entries",
    "Other items"};

void TItemRegistry::RegisterItemClass(const std::string& name, const std::string& caption,
                                      const std::string& description, TItemCategory category, int orderBy,
                                      std::function<std::unique_ptr<TBaseItem>()> create,
                                      std::function<bool(const TBaseItem&)> isInstance,
                                      const TSettingTable* settings, const TKindGeometry* geometry) {
    std::vector<TItemClass>& rows = FCategories.at(static_cast<size_t>(category));
    rows.emplace_back();
    size_t free = rows.size() - 1;
    // Rows of equal order shift too, so a duplicate ends up right after the gap. With orders 10,
    // 20, 30 and a new 20, the old 20 and 30 move up, the gap is at index 1 and index 2 holds the
    // old 20.
    while (free > 0 && rows[free - 1].OrderBy >= orderBy) {
        rows[free] = std::move(rows[free - 1]);
        --free;
    }
    if (free + 1 < rows.size() && rows[free + 1].OrderBy == orderBy) {
        // Put the list back as it was before refusing.
        for (size_t i = free; i + 1 < rows.size(); ++i)
            rows[i] = std::move(rows[i + 1]);
        rows.pop_back();
        throw EError("Internal error: Can't have duplicate OrderBy ItemClass \"" + name + "\"");
    }
    rows[free] = TItemClass{name,    caption,           description,           category,
                            orderBy, std::move(create), std::move(isInstance), settings,
                            geometry};
}

const TItemClass* TItemRegistry::FindByName(const std::string& name) const {
    for (const auto& rows : FCategories)
        for (const auto& row : rows)
            if (row.Name == name) return &row;
    return nullptr;
}

// Register's test is a dynamic_cast, which also accepts derived classes, so an earlier row for a
// base class wins over the derived class's own row.
const TItemClass* TItemRegistry::FindByInstance(const TBaseItem& item) const {
    for (const auto& rows : FCategories)
        for (const auto& row : rows)
            if (row.IsInstance(item)) return &row;
    return nullptr;
}

std::string TItemRegistry::ItemClassName(const TBaseItem& item) const {
    // The row stored in the item spares the scan, which is needed only for an item without one.
    const TItemClass* kind = item.Kind() ? item.Kind() : FindByInstance(item);
    return kind ? kind->Name : "unknown";
}

size_t TItemRegistry::Count() const {
    size_t count = 0;
    for (const auto& rows : FCategories)
        count += rows.size();
    return count;
}
