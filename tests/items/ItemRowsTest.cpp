/*
 * Checks the rows of the item registry against a table of names, captions, descriptions,
 * categories, sort orders and class names. For each table entry the row is looked up by name
 * within its category, then used to create an item, and that item has to lead back to the same
 * name. The check goes from the table to the registry, so a new kind is covered only once it has a
 * row here.
 */
#include "TestItems.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ItemRows, EveryKindIsRegisteredWithItsRow) {
    struct TCase {
        const char* Name;
        const char* Caption;
        const char* Description;
        int Category;
        int Order;
        const char* ClassName;
    };
    // Class names are compared exactly, including the different capitals in TStrUpperCase and
    // TStrLowercase.
    const TCase cases[] = {
        {"strrev", "Reverse string", "Reverses strings from front to back", 2, 10, "TStrReverseItem"},
        {"struppercase", "Uppercase", "Converts all characters in a string to uppercase", 2, 20,
         "TStrUpperCase"},
        {"strlowercase", "Lowercase", "Converts all characters in a string to lowercase", 2, 25,
         "TStrLowercase"},
        {"strtrim", "Trim", "Trims whitespace at the front and back of strings", 2, 30, "TStrTrimItem"},
        {"translate", "Translate", "Translate, perform a sequence of plain string replaces", 2, 100,
         "TTranslateItem"},
        {"join", "Join", "Joins one or more multiple inputs", 3, 10, "TJoinItem"},
        {"multiply", "Multiply", "Multiply an input over several outputs", 3, 20, "TMultiplyItem"},
        {"sequence", "Sequence", "Sequence one or more multiple inputs", 3, 30, "TSequenceItem"},
        {"repeat", "Repeat", "Repeats a multiple input by the items of the count input", 3, 100,
         "TRepeatItem"},
        {"limit", "Limit", "Limit a multiple input by the items of the count input", 3, 120, "TLimitItem"},
        {"merge", "Merge", "Transforms a multiple input to single output", 3, 200, "TMergeItem"},
        {"invert", "Invert", "Inverts a multiple input front to back", 3, 220, "TInvertItem"},
        {"index", "Index", "Outputs numbers to entries in multiple input", 3, 400, "TIndexItem"},
        {"count", "Count", "Counts entries in multiple input", 4, 200, "TCountItem"},
        {"comment", "Comment", "Displays comment about surrounding structure", 4, 890, "TCommentItem"},
        {"drop", "Drop", "Don't process input any further", 4, 900, "TDropItem"},
    };
    const TItemRegistry& registry = StandardRegistry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The search stays within the expected category, so a kind registered under another one
        // leaves this null.
        const TItemClass* row = nullptr;
        for (auto& candidate : registry.Category(c.Category))
            if (candidate.Name == c.Name) row = &candidate;
        // The lines below use the row, so a missing one has to end the test here; the cases after
        // it are then not checked.
        ASSERT_NE(row, nullptr) << "not in its category";
        EXPECT_EQ(row->Caption, c.Caption);
        EXPECT_EQ(row->Description, c.Description);
        EXPECT_EQ(row->OrderBy, c.Order);
        std::unique_ptr<TBaseItem> item = row->Create();
        EXPECT_STREQ(item->ClassName(), c.ClassName);
        // Goes the opposite way from Create, from the item back to its registered name, which must
        // be the name it was found by.
        EXPECT_EQ(registry.ItemClassName(*item), c.Name);
        EXPECT_EQ(item->Title(), std::string(" ") + c.Caption);
    }
}
