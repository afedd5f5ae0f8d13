#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/ItemClasses.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(RegisteredKinds, InputOutputAndPatternKinds) {
    struct TCase {
        const char* Name;
        int Category, OrderBy;
        const char* Caption;
        const char* Description;
        const char* ClassName;
        const char* Title;
        int Width, Height;
    };
    const TCase cases[] = {
        {"clipboard", 0, 10, "Clipboard", "Gets or puts text data from the clipboard", "TClipboardItem",
         " Clipboard", 72, 64},
        {"file", 0, 20, "File", "Read from or write to a file", "TFileItem", " File", 177, 89},
        {"largefile", 0, 200, "Large file",
         "Read from or write to a file line by line or in fixed-size blocks", "TFileStreamItem",
         " Large File", 249, 113},
        {"split", 1, 10, "Split", "Creates a multiple output from matches of a RegExp", "TSplitItem",
         " Split", 201, 105},
        {"select", 1, 20, "Select",
         "Only let through entries from a multiple input that match a RegExp (or don't)", "TSelectItem",
         " Select", 218, 104},
        {"replace", 1, 30, "Replace", "Executes a RegExp replace", "TReplaceItem", " Replace", 232, 148},
    };
    const TItemRegistry& registry = StandardRegistry();
    TStructure structure(registry);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto& rows = registry.Category(c.Category);
        auto row =
            std::find_if(rows.begin(), rows.end(), [&](const TItemClass& r) { return r.Name == c.Name; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->OrderBy, c.OrderBy);
        EXPECT_EQ(row->Caption, c.Caption);
        EXPECT_EQ(row->Description, c.Description);
        TBaseItem* item = structure.CreateItemByName(c.Name);
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->ClassName(), c.ClassName);
        EXPECT_EQ(item->Title(), c.Title);
        EXPECT_EQ(item->Width(), c.Width);
        EXPECT_EQ(item->Height(), c.Height);
        EXPECT_EQ(registry.ItemClassName(*item), c.Name);
    }
}
