#pragma once

#include "framework/BaseItem.h"
#include "framework/KindGeometry.h"
#include "framework/SettingTable.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The categories of the Add menus, in menu order.
enum class TItemCategory { InputOutput, RegExps, StringOperations, SingleMultiple, StreamOperations, Other };

// One kind of item: its name in structure files, its Add menu entry and how to make one.
struct TItemClass {
    std::string Name;
    std::string Caption;
    std::string Description;
    TItemCategory Category = TItemCategory::Other;
    int OrderBy = 0;
    std::function<std::unique_ptr<TBaseItem>()> Create;
    std::function<bool(const TBaseItem&)> IsInstance;
    // The kind's stored settings, declared once; none for a kind without any.
    const TSettingTable* Settings = nullptr;
    // The kind's size, limits and first ports, declared once; none for a kind that makes its own.
    const TKindGeometry* Geometry = nullptr;
};

// A kind's table of settings: T::SettingTable() where the kind declares one.
template <class T> auto SettingTableOf(int) -> decltype(&T::SettingTable(), (const TSettingTable*)nullptr) {
    return &T::SettingTable();
}
template <class T> const TSettingTable* SettingTableOf(long) {
    return nullptr;
}

// A kind's geometry: T::Geometry() where the kind, or the base it shares, declares one.
template <class T> auto GeometryOf(int) -> decltype(&T::Geometry(), (const TKindGeometry*)nullptr) {
    return &T::Geometry();
}
template <class T> const TKindGeometry* GeometryOf(long) {
    return nullptr;
}

// The kinds of item by category, each category in ascending OrderBy. A kind's class names itself
// in structure files by its KindName, which is also what its frame is registered under.
class TItemRegistry {
public:
    static constexpr int CategoryCount = 6;
    static const char* const CategoryCaptions[CategoryCount];
    static const char* const CategoryDescriptions[CategoryCount];

    // Raises EError when the category already has a kind of that order.
    void RegisterItemClass(const std::string& name, const std::string& caption,
                           const std::string& description, TItemCategory category, int orderBy,
                           std::function<std::unique_ptr<TBaseItem>()> create,
                           std::function<bool(const TBaseItem&)> isInstance,
                           const TSettingTable* settings = nullptr, const TKindGeometry* geometry = nullptr);

    template <class T>
    void Register(const std::string& name, const std::string& caption, const std::string& description,
                  TItemCategory category, int orderBy) {
        RegisterItemClass(
            name, caption, description, category, orderBy, [] { return std::make_unique<T>(); },
            [](const TBaseItem& item) { return dynamic_cast<const T*>(&item) != nullptr; },
            SettingTableOf<T>(0), GeometryOf<T>(0));
    }
    // A kind registered under its class's KindName.
    template <class T>
    void Register(const std::string& caption, const std::string& description, TItemCategory category,
                  int orderBy) {
        Register<T>(T::KindName, caption, description, category, orderBy);
    }

    const std::vector<TItemClass>& Category(TItemCategory category) const {
        return FCategories.at(static_cast<size_t>(category));
    }
    const std::vector<TItemClass>& Category(int category) const { return FCategories.at(category); }
    // The row of that name (exact, case-sensitive); none when there is none.
    const TItemClass* FindByName(const std::string& name) const;
    // The first row whose class the item is an instance of; none when there is none.
    const TItemClass* FindByInstance(const TBaseItem& item) const;
    // The name of the item's kind; "unknown" for none.
    std::string ItemClassName(const TBaseItem& item) const;
    size_t Count() const;

private:
    std::array<std::vector<TItemClass>, CategoryCount> FCategories;
};
