/*
 * The settings of a structure's items are listed, addressed and changed here without going through
 * the item classes. Each test loads the same three-item text, then checks the listed names and
 * values, the references that find an item, or that a list of changes takes effect as a whole or
 * not at all.
 */
#include "document/StructureSettings.h"
#include "TestItems.h"
#include "document/StructureFile.h"
#include "framework/Structure.h"
#include "xml/Errors.h"

#include <gtest/gtest.h>

namespace {

const char Structure[] =
    "<swData><item class=\"select\"><pattern ignoreCase=\"1\">a</pattern></item>"
    "<item class=\"replace\"><pattern>b</pattern><replace>c</replace></item>"
    "<item class=\"largefile\" readtype=\"1\" readparam=\"8\"><path>p</path></item></swData>";

// Keeps the listing's order, so the comparisons below check the order of settings as well as their
// values.
std::string Names(const TItemSettings& item) {
    std::string names;
    for (const TItemSetting& setting : item.Settings)
        names += (names.empty() ? "" : " ") + setting.Name + "=" + setting.Value;
    return names;
}

} // namespace

TEST(StructureSettings, AreTheNamesTheKindDeclares) {
    TStructure structure(TestRegistry());
    LoadStructureFromText(structure, Structure);
    const std::vector<TItemSettings> items = ListItemSettings(structure);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Kind, "select");
    // multiLine is listed with its default although the text leaves it out. There is no global
    // here, which only the replace item has.
    EXPECT_EQ(Names(items[0]), "pattern=a ignoreCase=1 multiLine=0");
    EXPECT_EQ(Names(items[1]), "pattern=b ignoreCase=0 multiLine=0 global=0 replace=c wrap=0");
    EXPECT_EQ(items[2].Position, 3u);
    EXPECT_EQ(Names(items[2]), "readtype=1 readparam=8 path=p lineEnds=keep");
}

TEST(StructureSettings, ItemsAreFoundByPositionOrByKindAndNumber) {
    TStructure structure(TestRegistry());
    LoadStructureFromText(structure, Structure);
    EXPECT_EQ(FindItemByReference(structure, "2"), 2u);
    EXPECT_EQ(FindItemByReference(structure, "largefile:1"), 3u);
    // Positions run from 1 to 3, so "0" and "4" fall outside. The number after a kind also starts
    // at 1, and there is just one select, so "select:0" and "select:2" fail.
    for (const char* reference : {"0", "4", "x", "-1", "select:2", "select:0", "nokind:1", ""}) {
        SCOPED_TRACE(reference);
        EXPECT_THROW(FindItemByReference(structure, reference), EError);
    }
}

// Whatever fails, nothing of the structure changes: not its items, not whether it is modified.
TEST(StructureSettings, AChangeThatFailsLeavesTheStructureAsItWas) {
    TStructure structure(TestRegistry());
    LoadStructureFromText(structure, Structure);
    structure.SetModified(true);
    const std::vector<TBaseItem*> before = structure.Items;
    // Each list opens with a valid change and fails on its second: a select has no global, and
    // "lines" is no value for readtype. The first change must therefore not stay applied alone.
    const std::vector<std::vector<TSettingChange>> failing = {
        {{1, "pattern", "z", ""}, {1, "global", "1", ""}},
        {{3, "path", "q", ""}, {3, "readtype", "lines", ""}},
    };
    for (const auto& changes : failing) {
        EXPECT_THROW(ApplySettingChanges(structure, changes), EError);
        // Compares pointers, so the very same item objects must remain, in the same order.
        EXPECT_EQ(structure.Items, before);
        EXPECT_TRUE(structure.Modified());
    }
    // Changes apply in list order, so of two for the same setting the later wins: path ends as r.
    ApplySettingChanges(structure, {{3, "path", "q", ""}, {3, "path", "r", ""}});
    EXPECT_EQ(Names(ListItemSettings(structure)[2]), "readtype=1 readparam=8 path=r lineEnds=keep");
}
