// The kinds of the program, held once: every kind of the table is registered with its row, and
// every registered kind has a row. A new kind adds its row here; the Add menus, the quick-add field,
// the runner and the window take it from the registry.
#include "TestNames.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/ItemClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

// What one registered kind must look like. The first five fields are compared with the registry's
// row for the kind; ClassName, Title and Size are compared with an item made from it, so they pin
// what the item's constructor sets. Name is the key that both tests search by, and being a
// std::string it compares by content.
struct TKindRow {
    std::string Name;
    const char* Caption;
    const char* Description;
    TItemCategory Category;
    int Order;
    const char* ClassName;
    const char* Title;
    TSize Size; // of a new item
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TKindRow. Without it a failing case would print the row as raw bytes instead of a name such
// as "file".
void PrintTo(const TKindRow& row, std::ostream* out) {
    *out << row.Name;
}

// Rows stand by category and, within one, by rising Order. Order counts only inside its category:
// "clipboard", "split" and "join" all have 10. The tests search by name and don't check the
// sequence of the rows here. Titles begin with a space, which is part of the compared text. Each
// row becomes a test case of its own.
const TKindRow ExpectedKinds[] = {
    {"clipboard",
     "Clipboard",
     "Gets or puts text data from the clipboard",
     TItemCategory::InputOutput,
     10,
     "TClipboardItem",
     " Clipboard",
     {72, 64}},
    {"file",
     "File",
     "Read from or write to a file",
     TItemCategory::InputOutput,
     20,
     "TFileItem",
     " File",
     {177, 113}},
    {"viewer",
     "Viewer",
     "Displays input",
     TItemCategory::InputOutput,
     110,
     "TViewerItem",
     " Viewer",
     {211, 194}},
    {"const",
     "Constant value",
     "Outputs a constant value",
     TItemCategory::InputOutput,
     120,
     "TConstantItem",
     " Constant",
     {211, 194}},
    {"tinyconst",
     "Small constant value",
     "Outputs a constant value",
     TItemCategory::InputOutput,
     130,
     "TTinyConstItem",
     " Constant value",
     {155, 60}},
    {"largefile",
     "Large file",
     "Read from or write to a file line by line or in fixed-size blocks",
     TItemCategory::InputOutput,
     200,
     "TFileStreamItem",
     " Large File",
     {249, 137}},
    {"split",
     "Split",
     "Creates a multiple output from matches of a RegExp",
     TItemCategory::RegExps,
     10,
     "TSplitItem",
     " Split",
     {201, 105}},
    {"select",
     "Select",
     "Only let through entries from a multiple input that match a RegExp (or don't)",
     TItemCategory::RegExps,
     20,
     "TSelectItem",
     " Select",
     {218, 104}},
    {"replace",
     "Replace",
     "Executes a RegExp replace",
     TItemCategory::RegExps,
     30,
     "TReplaceItem",
     " Replace",
     {232, 148}},
    {"strrev",
     "Reverse string",
     "Reverses strings from front to back",
     TItemCategory::StringOperations,
     10,
     "TStrReverseItem",
     " Reverse string",
     {121, 57}},
    {"struppercase",
     "Uppercase",
     "Converts all characters in a string to uppercase",
     TItemCategory::StringOperations,
     20,
     "TStrUpperCase",
     " Uppercase",
     {121, 57}},
    {"strlowercase",
     "Lowercase",
     "Converts all characters in a string to lowercase",
     TItemCategory::StringOperations,
     25,
     "TStrLowercase",
     " Lowercase",
     {121, 57}},
    {"strtrim",
     "Trim",
     "Trims whitespace at the front and back of strings",
     TItemCategory::StringOperations,
     30,
     "TStrTrimItem",
     " Trim",
     {121, 57}},
    {"translate",
     "Translate",
     "Translate, perform a sequence of plain string replaces",
     TItemCategory::StringOperations,
     100,
     "TTranslateItem",
     " Translate",
     {211, 191}},
    {"join",
     "Join",
     "Joins one or more multiple inputs",
     TItemCategory::SingleMultiple,
     10,
     "TJoinItem",
     " Join",
     {135, 90}},
    {"multiply",
     "Multiply",
     "Multiply an input over several outputs",
     TItemCategory::SingleMultiple,
     20,
     "TMultiplyItem",
     " Multiply",
     {136, 90}},
    {"sequence",
     "Sequence",
     "Sequence one or more multiple inputs",
     TItemCategory::SingleMultiple,
     30,
     "TSequenceItem",
     " Sequence",
     {135, 90}},
    {"repeat",
     "Repeat",
     "Repeats a multiple input by the items of the count input",
     TItemCategory::SingleMultiple,
     100,
     "TRepeatItem",
     " Repeat",
     {121, 81}},
    {"limit",
     "Limit",
     "Limit a multiple input by the items of the count input",
     TItemCategory::SingleMultiple,
     120,
     "TLimitItem",
     " Limit",
     {121, 81}},
    {"merge",
     "Merge",
     "Transforms a multiple input to single output",
     TItemCategory::SingleMultiple,
     200,
     "TMergeItem",
     " Merge",
     {121, 57}},
    {"invert",
     "Invert",
     "Inverts a multiple input front to back",
     TItemCategory::SingleMultiple,
     220,
     "TInvertItem",
     " Invert",
     {120, 56}},
    {"index",
     "Index",
     "Outputs numbers to entries in multiple input",
     TItemCategory::SingleMultiple,
     400,
     "TIndexItem",
     " Index",
     {169, 141}},
    {"sortlines",
     "Sort lines",
     "Sorts the entries of a multiple input",
     TItemCategory::StreamOperations,
     10,
     "TSortLinesItem",
     " Sort lines",
     {169, 105}},
    {"unique",
     "Unique",
     "Lets through the entries of a multiple input not seen before",
     TItemCategory::StreamOperations,
     20,
     "TUniqueItem",
     " Unique",
     {193, 105}},
    {"count",
     "Count",
     "Counts entries in multiple input",
     TItemCategory::Other,
     200,
     "TCountItem",
     " Count",
     {136, 85}},
    {"comment",
     "Comment",
     "Displays comment about surrounding structure",
     TItemCategory::Other,
     890,
     "TCommentItem",
     " Comment",
     {209, 130}},
    {"drop",
     "Drop",
     "Don't process input any further",
     TItemCategory::Other,
     900,
     "TDropItem",
     " Drop",
     {72, 67}},
};

// RowText indexes this with the numeric value of the category, so the names must stand in the
// order of the enumerators. When CategoryCount grows, add a name here: the array would still
// compile with fewer, but the new slot would be a null pointer, which must not be appended to a
// string.
const char* const CategoryNames[TItemRegistry::CategoryCount] = {
    "TItemCategory::InputOutput",    "TItemCategory::RegExps",          "TItemCategory::StringOperations",
    "TItemCategory::SingleMultiple", "TItemCategory::StreamOperations", "TItemCategory::Other"};

// A C++ string literal of the text.
std::string Literal(const std::string& text) {
    // Quotes and backslashes get a backslash in front, so that the result can be pasted into
    // source code: say "hi" becomes "say \"hi\"" with its outer quotes. Other characters, line
    // ends included, are copied as they are.
    std::string literal = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') literal += '\\';
        literal += c;
    }
    return literal + "\"";
}

// The row of ExpectedKinds that a registered kind has, as it is written there.
std::string RowText(const TItemClass& kind, const TBaseItem& item) {
    // The fields follow the member order of TKindRow, since the text is meant for aggregate
    // initialization. For "drop" it gives {"drop", "Drop", "Don't process input any further",
    // TItemCategory::Other, 900, "TDropItem", " Drop", {72, 67}}, on one line. The name, caption,
    // description, category and order come from the registry, the rest from the item, which should
    // be fresh so that its size is still the initial one.
    return "{" + Literal(kind.Name) + ", " + Literal(kind.Caption) + ", " + Literal(kind.Description) + ", " +
           CategoryNames[static_cast<int>(kind.Category)] + ", " + std::to_string(kind.OrderBy) + ", " +
           Literal(item.ClassName()) + ", " + Literal(item.Title()) + ", {" + std::to_string(item.Width()) +
           ", " + std::to_string(item.Height()) + "}},";
}

class RegisteredKind : public ::testing::TestWithParam<TKindRow> {};

} // namespace

// Searches only the expected category, so a kind that is registered under another one fails here
// even though its name is known. After the registry's row is compared, an item is created by name
// to compare what the row itself doesn't hold.
TEST_P(RegisteredKind, HasItsRowInItsCategoryAndMakesItsItems) {
    const TKindRow& expected = GetParam();
    const TItemRegistry& registry = StandardRegistry();
    const auto& rows = registry.Category(expected.Category);
    auto row =
        std::find_if(rows.begin(), rows.end(), [&](const TItemClass& r) { return r.Name == expected.Name; });
    // An assertion that ends the test, because the lines below dereference the iterator.
    ASSERT_NE(row, rows.end()) << "not in its category";
    EXPECT_EQ(row->Caption, expected.Caption);
    EXPECT_EQ(row->Description, expected.Description);
    EXPECT_EQ(row->OrderBy, expected.Order);
    TStructure structure(registry);
    TBaseItem* item = structure.CreateItemByName(expected.Name);
    // Ends the test too: the item is dereferenced from here on.
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->ClassName(), expected.ClassName);
    EXPECT_EQ(item->Title(), expected.Title);
    EXPECT_EQ(item->Width(), expected.Size.Width);
    EXPECT_EQ(item->Height(), expected.Size.Height);
    // The way back: from the item to the name it was created by. It fails if the registry resolves
    // this item to the name of another kind.
    EXPECT_EQ(registry.ItemClassName(*item), expected.Name);
}

// Makes one case per row, under names that start with Program/RegisteredKind. TNamedCase supplies
// the last part of each name; GoogleTest requires these to be unique within the suite, so two rows
// must not end up with the same one.
INSTANTIATE_TEST_SUITE_P(Program, RegisteredKind, ::testing::ValuesIn(ExpectedKinds), TNamedCase());

// The opposite direction to the test above, which goes through the table and therefore can't
// notice a registered kind that has no row.
TEST(RegisteredKinds, EveryKindOfTheRegistryHasARowInTheTable) {
    const TItemRegistry& registry = StandardRegistry();
    TStructure structure(registry);
    // Gathers the rows of all unknown kinds before anything is reported, so a single run lists
    // everything to add. It stays empty when the table is complete.
    std::string missing;
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : registry.Category(category)) {
            // Compares the name alone. A kind whose row has a wrong category or caption counts as
            // known here and is reported by HasItsRowInItsCategoryAndMakesItsItems instead.
            auto known = std::find_if(std::begin(ExpectedKinds), std::end(ExpectedKinds),
                                      [&](const TKindRow& row) { return row.Name == kind.Name; });
            // An item is created only for a kind without a row, since RowText reads the class
            // name, title and size from it.
            if (known == std::end(ExpectedKinds))
                missing += "\n    " + RowText(kind, *structure.CreateItemByName(kind.Name));
        }
    EXPECT_TRUE(missing.empty()) << "The table lacks registered kinds. Add these rows to ExpectedKinds in "
                                    "tests/items/RegisteredKindsTest.cpp, in their category and order:"
                                 << missing;
}
