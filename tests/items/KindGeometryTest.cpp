// Every registered kind makes its items as its geometry table says, and keeps their size within the
// table's limits.
#include "TestNames.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/ItemClasses.h"
#include "items/PortListItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

// Readable failures.
static void PrintTo(const TRect& r, std::ostream* out) {
    *out << r.Left << "," << r.Top << " " << r.Width << " x " << r.Height;
}

namespace {

// The name is all a case carries; SetUp looks up the kind and creates the item from it.
struct TKindCase {
    std::string Name; // the kind's name in the standard registry
};

// Has to be in the same namespace as TKindCase, because googletest finds it through the argument's
// type.
void PrintTo(const TKindCase& c, std::ostream* out) {
    *out << c.Name;
}

// Walks all categories of the standard registry, so a newly registered kind is tested without a
// change here. googletest calls it while setting up the parameterised tests, before the first one
// runs.
std::vector<TKindCase> EveryKind() {
    std::vector<TKindCase> cases;
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : StandardRegistry().Category(category))
            cases.push_back({kind.Name});
    return cases;
}

// googletest makes a new fixture for each test, so a size set by one test is not seen by the next.
class KindGeometry : public ::testing::TestWithParam<TKindCase> {
public:
    void SetUp() override {
        // The checks go from the kind to its geometry to the item, each needed by what follows. A
        // fatal failure in SetUp keeps the test body from running, so the bodies can use Item and
        // Table() without checking them.
        Kind = StandardRegistry().FindByName(GetParam().Name);
        ASSERT_NE(Kind, nullptr);
        ASSERT_NE(Kind->Geometry, nullptr) << "the kind's class declares no static Geometry()";
        Item = Structure.CreateItemByName(GetParam().Name);
        ASSERT_NE(Item, nullptr);
    }

    const TKindGeometry& Table() const { return *Kind->Geometry; }
    // What a size becomes within the table's limits.
    int Within(int size, int minimum, int floor, int maximum) const {
        // A maximum of 0 means no upper limit: 5000 stays 5000, while a maximum of 400 would make
        // it 400. The lower limits are applied last, so they win if the two disagree, and the
        // larger of minimum and floor counts.
        if (maximum > 0) size = std::min(size, maximum);
        return std::max(size, std::max(minimum, floor));
    }

    TStructure Structure{StandardRegistry()};
    const TItemClass* Kind = nullptr;
    // A plain pointer to the item made by Structure; the fixture does not delete it.
    TBaseItem* Item = nullptr;
};

} // namespace

TEST_P(KindGeometry, ANewItemHasTheTablesSizeLimitsAndGrip) {
    EXPECT_EQ(Item->Width(), Table().Size.Width);
    EXPECT_EQ(Item->Height(), Table().Size.Height);
    EXPECT_EQ(Item->DesignWidth(), Table().Size.Width);
    EXPECT_EQ(Item->DesignHeight(), Table().Size.Height);
    // A table may ask for less than the general floor, but the item then gets the floor. The
    // maximum is taken over as it stands, with 0 for none.
    EXPECT_EQ(Item->MinWidth, std::max(Table().Minimum.Width, ItemFloor.Width));
    EXPECT_EQ(Item->MinHeight, std::max(Table().Minimum.Height, ItemFloor.Height));
    EXPECT_EQ(Item->MaxWidth, Table().Maximum.Width);
    EXPECT_EQ(Item->MaxHeight, Table().Maximum.Height);
    EXPECT_EQ(Item->ShowResizeGrip, Table().ShowResizeGrip);
}

// The table's ports come first, in its order (the order of the link elements in files); a kind
// with a list of ports adds its first list ports after them, and no kind adds others.
TEST_P(KindGeometry, ANewItemHasTheTablesPortsInItsOrder) {
    const std::vector<TPortDeclaration>& declared = Table().Ports;
    // Null for kinds without a port list, which then count no extra ports.
    const auto* list = dynamic_cast<const TPortListItem*>(Item);
    const size_t listed = list ? list->ListPorts().size() : 0;
    // Ends the test on a different number, because the loop below indexes the item's ports by the
    // table's positions.
    ASSERT_EQ(Item->Ports().size(), declared.size() + listed);
    if (list) {
        EXPECT_EQ(listed, static_cast<size_t>(TPortListItem::FirstListPorts));
    }
    std::set<std::string> names;
    for (size_t i = 0; i < declared.size(); ++i) {
        SCOPED_TRACE("port " + std::to_string(i) + " \"" + declared[i].LinkName + "\"");
        const TLinkPoint& port = *Item->Ports()[i];
        EXPECT_EQ(port.LinkPointType, declared[i].Type);
        EXPECT_EQ(port.LinkName, declared[i].LinkName);
        EXPECT_EQ(port.Caption, declared[i].Caption);
        // The outer parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        EXPECT_EQ((TRect{port.Left, port.Top, port.Width, port.Height}), declared[i].Place);
        EXPECT_EQ(port.Anchors, declared[i].Anchors);
        // insert reports false for a name already in the set, so two ports sharing a link name
        // fail here.
        EXPECT_TRUE(names.insert(declared[i].LinkName).second) << "a file could not tell the ports apart";
    }
}

TEST_P(KindGeometry, SetBoundsKeepsTheSizeWithinTheTablesLimits) {
    // Zero and negative sizes have to end at the lower limits, and 5000 at the maximum if the
    // table has one. One item goes through all the sizes in turn, so it must also grow again after
    // being made small.
    const TSize asked[] = {{0, 0}, {-5, -5}, {1, 1}, {100, 50}, {300, 200}, {5000, 5000}};
    for (const TSize& size : asked) {
        SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
        Item->SetBounds(7, 9, size.Width, size.Height);
        // The position is taken exactly as asked, even when the size next to it is adjusted.
        EXPECT_EQ(Item->Left(), 7);
        EXPECT_EQ(Item->Top(), 9);
        EXPECT_EQ(Item->Width(),
                  Within(size.Width, Table().Minimum.Width, ItemFloor.Width, Table().Maximum.Width));
        EXPECT_EQ(Item->Height(),
                  Within(size.Height, Table().Minimum.Height, ItemFloor.Height, Table().Maximum.Height));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindGeometry, ::testing::ValuesIn(EveryKind()), TNamedCase());
