// The Add menus as the registry fills them: categories, order, separators by hundreds.
#include "AddMenus.h"
#include "AppTestSupport.h"
#include "document/StructureFile.h"

#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <random>

namespace {

// Made-up kinds as (category, order, caption), each caption its category's letter and its order,
// all made as plain test items: orders within one hundred and across several, a first entry past
// the first hundred, a hundred left out. (The program's own kinds are held once, in
// tests/items/RegisteredKindsTest.cpp.)
struct TRow {
    // RegistryInOrder casts this number to TItemCategory, so the numbers follow the order of that
    // enum's values. ExpectedMenus shows which is which: 0 lands in Input/Output and 5 in Other.
    int Category;
    // The hundred this falls in decides the group within a submenu: 110 and 130 stand together,
    // while 20 and 110 get a separator between them.
    int Order;
    // Registered as the kind's name as well as its caption, so each row needs one of its own.
    const char* Caption;
};

const TRow MadeUpKinds[] = {
    {0, 10, "A10"},   {0, 20, "A20"},   {0, 110, "A110"}, {0, 130, "A130"}, {0, 200, "A200"},
    {1, 10, "B10"},   {1, 20, "B20"},   {1, 30, "B30"},   {2, 10, "C10"},   {2, 25, "C25"},
    {2, 30, "C30"},   {2, 100, "C100"}, {3, 20, "D20"},   {3, 120, "D120"}, {3, 220, "D220"},
    {3, 400, "D400"}, {4, 10, "S10"},   {4, 120, "S120"}, {5, 200, "E200"}, {5, 890, "E890"},
    {5, 900, "E900"},
};

// A submenu written as its captions with "|" for a separator.
std::string Written(const TAddMenuCategory& category) {
    // Spells entries and separators into one string, so that a wrong order and a misplaced
    // separator both show in a single comparison.
    std::string text;
    for (const TAddMenuEntry& entry : category.Entries) {
        // Tested first because a separator has no caption to read; Class is used only for the
        // other entries.
        if (entry.IsSeparator()) {
            text += " |";
            continue;
        }
        // A comma goes only between two captions of the same group. After "A10,A20" a separator
        // makes "A10,A20 |", and the next caption follows the bar directly: "A10,A20 |A110".
        if (!text.empty() && text.back() != '|') text += ",";
        text += entry.Class->Caption;
    }
    return text;
}

// Gives one line per category, in the order BuildAddMenu returns them, so comparing the whole
// vector checks the order of the categories too.
std::vector<std::string> WrittenMenus(const TItemRegistry& registry) {
    std::vector<std::string> menus;
    for (const TAddMenuCategory& category : BuildAddMenu(registry))
        menus.push_back(category.Caption + ": " + Written(category));
    return menus;
}

// Registers the rows in exactly the sequence given, which lets a test vary the order of
// registration while the kinds stay the same.
TItemRegistry RegistryInOrder(std::vector<TRow> rows) {
    TItemRegistry registry;
    for (const TRow& row : rows)
        registry.Register<TProbeItem>(row.Caption, row.Caption, "", static_cast<TItemCategory>(row.Category),
                                      row.Order);
    return registry;
}

// Worked out from MadeUpKinds by hand. A separator stands wherever the hundred changes, and only
// one even if a hundred is skipped: D220 and D400 have a single bar between them. A submenu never
// starts with one, so E200 comes first without a bar though its order is past the first hundred.
// E890 and E900 are only ten apart but in different hundreds, so they are split.
const std::vector<std::string> ExpectedMenus = {
    "Input/Output: A10,A20 |A110,A130 |A200", "RegExps: B10,B20,B30",
    "String operations: C10,C25,C30 |C100",   "Single/Multiple: D20 |D120 |D220 |D400",
    "Stream operations: S10 |S120",           "Other: E200 |E890 |E900",
};

// The rows are registered as the table lists them, already sorted by category and order.
TEST(AddMenu, CategoriesInOrderWithSeparatorsByHundreds) {
    std::vector<TRow> rows(std::begin(MadeUpKinds), std::end(MadeUpKinds));
    EXPECT_EQ(WrittenMenus(RegistryInOrder(rows)), ExpectedMenus);
}

// Sorting has to come from the category and order numbers alone, so a shuffled table must give the
// very same menus.
TEST(AddMenu, RegistrationOrderDoesNotMatter) {
    std::vector<TRow> rows(std::begin(MadeUpKinds), std::end(MadeUpKinds));
    // The fixed seed keeps the shuffled order the same from run to run with a given standard
    // library, so a failure can be repeated.
    std::mt19937 shuffle(7);
    std::shuffle(rows.begin(), rows.end(), shuffle);
    EXPECT_EQ(WrittenMenus(RegistryInOrder(rows)), ExpectedMenus);
}

// Uses the program's own registry; positions 0 and 3 are Input/Output and Single/Multiple.
TEST(AddMenu, HintsAreTheDescriptions) {
    const auto menus = BuildAddMenu(StandardRegistry());
    EXPECT_EQ(menus[0].Description, "Items that communicate with the system");
    EXPECT_EQ(menus[3].Description, "Items that operate on multiple inputs or outputs");
}

// The captions of a Qt menu, "-" for a separator.
std::vector<std::string> Captions(QMenu* menu) {
    std::vector<std::string> captions;
    for (QAction* action : menu->actions())
        captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return captions;
}

// Returns null when no entry has the caption, and also when the entry found opens no submenu.
// Callers use the result at once, so they must ask for a category that exists.
QMenu* Submenu(QMenu* menu, const char* caption) {
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(caption)) return action->menu();
    return nullptr;
}

// The registry's menu in the form Captions gives a Qt menu.
std::vector<std::string> RegistryCaptions(const TAddMenuCategory& category) {
    std::vector<std::string> captions;
    for (const TAddMenuEntry& entry : category.Entries)
        captions.push_back(entry.IsSeparator() ? "-" : entry.Class->Caption);
    return captions;
}

TEST_F(WindowTest, BothAddMenusHoldTheRegistry) {
    const std::vector<std::string> categories = {"Input/Output",    "RegExps",           "String operations",
                                                 "Single/Multiple", "Stream operations", "Other"};
    // The categories, then the quick-add field.
    std::vector<std::string> entries = categories;
    // These two come after the six categories, so an index into BuildAddMenu's result is also the
    // index of that category's action in both menus.
    entries.insert(entries.end(), {"-", "Add..."});
    EXPECT_EQ(Captions(Win->Menu("mmAdd")), entries);
    EXPECT_EQ(Captions(Win->Menu("mpAdd")), entries);
    // Has to be the registry the fixture gave the window, which holds the test kinds as well as
    // the program's own.
    const auto menus = BuildAddMenu(AppTestRegistry());
    for (size_t i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(Captions(Win->Menu("mmAdd")->actions()[static_cast<int>(i)]->menu()),
                  RegistryCaptions(menus[i]));
        EXPECT_EQ(Captions(Win->Menu("mpAdd")->actions()[static_cast<int>(i)]->menu()),
                  RegistryCaptions(menus[i]));
    }
    QMenu* io = Submenu(Win->Menu("mmAdd"), "Input/Output");
    EXPECT_EQ(io->menuAction()->statusTip().toStdString(), "Items that communicate with the system");
    for (QAction* entry : io->actions()) {
        if (entry->text() == QStringLiteral("Viewer")) {
            EXPECT_EQ(entry->statusTip().toStdString(), "Displays input");
        }
    }
}

// Each opening of the menu moves the place for a new item on by 20 in both directions, until the
// place starts again at the corner.
TEST_F(WindowTest, MainAddMenuCascadesNewItems) {
    QAction* viewer = nullptr;
    for (QAction* entry : Submenu(Win->Menu("mmAdd"), "Input/Output")->actions())
        if (entry->text() == QStringLiteral("Viewer")) viewer = entry;
    ASSERT_NE(viewer, nullptr);
    std::vector<TPoint> places;
    for (int opening = 1; opening <= 28; ++opening) {
        // Emitting the signal by hand stands for an opening without showing a menu that would wait
        // for the mouse.
        Q_EMIT Win->Menu("mmAdd")->aboutToShow();
        // Only some openings add an item; the cascade moves on either way.
        if (opening == 1 || opening == 2 || opening >= 26) {
            viewer->trigger();
            places.push_back(TPoint{Structure().Items.back()->Left(), Structure().Items.back()->Top()});
        }
    }
    // Opening n places at (n - 1) * 20: the first at 0, the second at 20 and the 26th at 500. The
    // 27th wraps to 0 and the 28th is at 20 again.
    const std::vector<TPoint> expected = {{0, 0}, {20, 20}, {500, 500}, {0, 0}, {20, 20}};
    EXPECT_EQ(places, expected);
    EXPECT_EQ(Structure().Selection(), std::vector<TBaseItem*>{Structure().Items.back()});
}

// Every kind of the program, whether it has a panel of its own or the plain frame, is made, runs,
// and comes back from its file in the window.
TEST(AddAll, EveryKindOfTheProgramMakesRunsAndSavesInTheWindow) {
    const TItemRegistry& registry = StandardRegistry();
    auto asker = std::make_unique<TTestAsker>();
    // Taken before the asker is moved into the window, so that the test can still read what was
    // reported.
    TTestAsker& answers = *asker;
    TMainWin window(registry, std::move(asker));
    window.Action("aAddAll")->trigger();
    std::vector<std::string> names, expected;
    for (TBaseItem* item : window.Structure().Items) {
        names.push_back(registry.ItemClassName(*item));
        EXPECT_NE(window.Workspace().FrameOf(item), nullptr);
    }
    // Add All is expected to follow the registry category by category, so the same walk gives the
    // names in their order.
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : registry.Category(category))
            expected.push_back(kind.Name);
    EXPECT_EQ(names, expected);
    window.Action("aRun")->trigger();
    EXPECT_EQ(window.StatusText(TStatusPanel::Message).toStdString(), "Done");
    EXPECT_TRUE(answers.Errors.empty());
    const std::string saved = SaveStructureToText(window.Structure());
    // Loading replaces the items, so the second save shows that nothing was lost or changed on the
    // way through the text.
    LoadStructureFromText(window.Structure(), saved);
    EXPECT_EQ(SaveStructureToText(window.Structure()), saved);
    EXPECT_EQ(window.Structure().Items.size(), expected.size());
    window.Structure().SetModified(false);
}

TEST_F(WindowTest, AddingIsRefusedDuringARun) {
    Add("waiting", 0, 0);
    // The waiting item never finishes, so the run below does not return by itself. This call is
    // queued first and is delivered by the events handled during the run; its last trigger of aRun
    // stops the run.
    QTimer::singleShot(0, Win.get(), [this] {
        Submenu(Win->Menu("mmAdd"), "Input/Output")->actions()[0]->trigger();
        Win->Action("aAddAll")->trigger();
        Win->Action("aRun")->trigger();
    });
    Win->Action("aRun")->trigger();
    EXPECT_EQ(Structure().Items.size(), 1u);
    // One warning for the single kind and one for Add All; the aRun that stops the run gives none.
    ASSERT_EQ(Asker->Warnings.size(), 2u);
    EXPECT_EQ(Asker->Warnings[0], "Expression is still running, please stop first.");
}

} // namespace
