#pragma once

#include "framework/BaseItem.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One kind of item: its name in structure files, its Add menu entry and how to make one.
struct TItemClass {
    std::string Name;
    std::string Caption;
    std::string Description;
    int OrderBy = 0;
    std::function<std::unique_ptr<TBaseItem>()> Create;
    std::function<bool(const TBaseItem&)> IsInstance;
};

// The kinds of item by category, each category in ascending OrderBy.
class TItemRegistry {
public:
    static constexpr int CategoryCount = 5;
    static const char* const CategoryCaptions[CategoryCount];
    static const char* const CategoryDescriptions[CategoryCount];

    // Raises EError when the category already has a kind of that order.
    void RegisterItemClass(const std::string& name, const std::string& caption,
                           const std::string& description, int category, int orderBy,
                           std::function<std::unique_ptr<TBaseItem>()> create,
                           std::function<bool(const TBaseItem&)> isInstance);

    template <class T>
    void Register(const std::string& name, const std::string& caption, const std::string& description,
                  int category, int orderBy) {
        RegisterItemClass(
            name, caption, description, category, orderBy, [] { return std::make_unique<T>(); },
            [](const TBaseItem& item) { return dynamic_cast<const T*>(&item) != nullptr; });
    }

    const std::vector<TItemClass>& Category(int category) const { return FCategories.at(category); }
    // The row of that name (exact, case-sensitive); none when there is none.
    const TItemClass* FindByName(const std::string& name) const;
    // The name of the first row whose class the item is an instance of; "unknown" for none.
    std::string ItemClassName(const TBaseItem& item) const;
    size_t Count() const;

private:
    std::array<std::vector<TItemClass>, CategoryCount> FCategories;
};
