/*
 * Checks how a registry orders item classes within a category, refuses a clash, and finds a class
 * by name or from an object. Tests that register classes fill a local registry, so they cannot
 * disturb each other; those about the standard kinds read the one from StandardRegistry().
 */
#include "TestItems.h"
#include "items/Viewer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Never registered itself, so a lookup has to go on to its base class.
class TDerivedProbe : public TProbeItem {};

// Returns the orders as the registry stores them, without sorting, so that a comparison shows the
// registry's own ordering.
std::vector<int> Orders(const TItemRegistry& registry, int category) {
    std::vector<int> orders;
    for (auto& row : registry.Category(category))
        orders.push_back(row.OrderBy);
    return orders;
}

void RegisterProbe(TItemRegistry& registry, const std::string& name, int category, int order) {
    registry.Register<TProbeItem>(name, name, "", static_cast<TItemCategory>(category), order);
}

} // namespace

TEST(ItemRegistry, AnyRegistrationOrderGivesTheSameOrderPerCategory) {
    std::vector<int> orders = {120, 10, 200, 20, 110, 130};
    std::vector<int> sorted = orders;
    std::sort(sorted.begin(), sorted.end());
    do {
        // Each round needs an empty registry, because registering the same order twice in one
        // category throws.
        TItemRegistry registry;
        for (int order : orders)
            RegisterProbe(registry, "k" + std::to_string(order), 0, order);
        ASSERT_EQ(Orders(registry, 0), sorted);
    } while (std::next_permutation(orders.begin(), orders.end()));
}

// An order has to be unique only within its category: a second 30 in category 1 throws, while 10
// is accepted in category 2 although category 1 has it too. The refused class leaves no row
// behind, so category 1 still reads 10, 30.
TEST(ItemRegistry, ADuplicateOrderInACategoryIsRefused) {
    TItemRegistry registry;
    RegisterProbe(registry, "a", 1, 10);
    RegisterProbe(registry, "b", 1, 30);
    RegisterProbe(registry, "other", 2, 20);
    try {
        RegisterProbe(registry, "dup", 1, 30);
        FAIL() << "no error";
    } catch (const EError& e) {
        EXPECT_STREQ(e.what(), "Internal error: Can't have duplicate OrderBy ItemClass \"dup\"");
    }
    EXPECT_EQ(Orders(registry, 1), (std::vector<int>{10, 30}));
    RegisterProbe(registry, "same order elsewhere", 2, 10);
}

TEST(ItemRegistry, CreateByNameIsExactAndCaseSensitive) {
    TStructure structure(StandardRegistry());
    EXPECT_EQ(structure.CreateItemByName("Viewer"), nullptr);
    EXPECT_EQ(structure.CreateItemByName(""), nullptr);
    TBaseItem* viewer = structure.CreateItemByName("viewer");
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(dynamic_cast<TViewerItem*>(viewer), nullptr);
    // The two failed lookups added nothing to the structure; only "viewer" did.
    EXPECT_EQ(structure.Items.size(), 1u);
}

// The exact class and a class derived from it both give "probe". The viewer has no registered
// class among its ancestors here, so the answer is the text "unknown" rather than an error.
TEST(ItemRegistry, ItemClassNameFindsTheClassOrAnAncestor) {
    TItemRegistry registry;
    RegisterProbe(registry, "probe", 3, 10);
    TProbeItem probe;
    TDerivedProbe derived;
    TViewerItem viewer;
    EXPECT_EQ(registry.ItemClassName(probe), "probe");
    EXPECT_EQ(registry.ItemClassName(derived), "probe");
    EXPECT_EQ(registry.ItemClassName(viewer), "unknown");
}

TEST(ItemRegistry, CategoriesAndTheStandardKinds) {
    EXPECT_STREQ(TItemRegistry::CategoryCaptions[0], "Input/Output");
    EXPECT_STREQ(TItemRegistry::CategoryCaptions[4], "Stream operations");
    EXPECT_STREQ(TItemRegistry::CategoryCaptions[5], "Other");
    EXPECT_STREQ(TItemRegistry::CategoryDescriptions[3], "Items that operate on multiple inputs or outputs");
    const TItemClass* constant = StandardRegistry().FindByName("const");
    // Stops the test here when the class is not found, as the lines below dereference the pointer.
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->Caption, "Constant value");
    EXPECT_EQ(constant->Description, "Outputs a constant value");
    EXPECT_EQ(constant->OrderBy, 120);
    auto& io = StandardRegistry().Category(0);
    EXPECT_TRUE(std::is_sorted(io.begin(), io.end(), [](const TItemClass& a, const TItemClass& b) {
        return a.OrderBy < b.OrderBy;
    }));
}
