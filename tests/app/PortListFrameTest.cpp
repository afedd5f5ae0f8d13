// The panels of the kinds that make their own ports (Join, Sequence, Multiply): the add and
// remove buttons, their enabling rules, their refusal during a run, and the ports and height that
// follow the model.
#include "frames/PortListFrame.h"
#include "FrameFixture.h"
#include "TestNames.h"
#include "items/Join.h"
#include "items/PortListItem.h"

#include <QToolButton>

namespace {

const char RunningRefusal[] = "Expression is still running, please stop first.";

struct TPortKindCase {
    std::string Name;
    const char* Kind;
    const char* Add;
    const char* AddHint;
    const char* Remove;
    const char* RemoveHint;
    const char* FirstPortName; // of the list, e.g. "input1"
};

class PortButtons : public FrameTest, public ::testing::WithParamInterface<TPortKindCase> {
public:
    void SetUp() override {
        Item = static_cast<TPortListItem*>(Add(GetParam().Kind));
        AddButton = Control<QToolButton>(Item, GetParam().Add);
        RemoveButton = Control<QToolButton>(Item, GetParam().Remove);
        ASSERT_TRUE(AddButton && RemoveButton);
    }
    // The ports of the list as the frame shows them: their widgets' tops, in list order.
    std::vector<int> ShownTops() {
        std::vector<int> tops;
        for (const TLinkPoint* port : Item->ListPorts())
            tops.push_back(Space.FrameOf(Item)->PortWidget(*port)->y());
        return tops;
    }

    TPortListItem* Item = nullptr;
    QToolButton* AddButton = nullptr;
    QToolButton* RemoveButton = nullptr;
};

TEST_P(PortButtons, RemoveIsEnabledOnlyAboveTwoPortsAndPortsAndHeightFollow) {
    EXPECT_EQ(AddButton->toolTip().toStdString(), GetParam().AddHint);
    EXPECT_EQ(RemoveButton->toolTip().toStdString(), GetParam().RemoveHint);
    EXPECT_EQ(RemoveButton->x(), 16);
    EXPECT_TRUE(AddButton->isEnabled());
    EXPECT_FALSE(RemoveButton->isEnabled());
    Listen();

    AddButton->click();
    EXPECT_EQ(Item->ListPorts().size(), 3u);
    EXPECT_TRUE(RemoveButton->isEnabled());
    EXPECT_EQ(Item->Height(), 115);
    EXPECT_EQ(Space.FrameOf(Item)->height(), 115);
    EXPECT_EQ(ShownTops(), (std::vector<int>{40, 65, 90}));
    EXPECT_EQ(Item->ListPorts()[0]->LinkName, GetParam().FirstPortName);
    EXPECT_TRUE(Structure.Modified());
    EXPECT_EQ(Editor.LastStepName().toStdString(), "Add port");

    RemoveButton->click();
    EXPECT_EQ(Item->ListPorts().size(), 2u);
    EXPECT_FALSE(RemoveButton->isEnabled());
    EXPECT_EQ(Space.FrameOf(Item)->height(), 90);
    EXPECT_EQ(ShownTops(), (std::vector<int>{40, 65}));
}

TEST_P(PortButtons, AreRefusedDuringARunWithTheWarning) {
    AddButton->click();
    const int steps = Editor.StepCount();
    Structure.Engine().Running = true;
    for (QToolButton* button : {AddButton, RemoveButton}) {
        Asker.Warnings.clear();
        button->click();
        EXPECT_EQ(Asker.Warnings, std::vector<std::string>{RunningRefusal})
            << button->objectName().toStdString();
        EXPECT_EQ(Item->ListPorts().size(), 3u);
    }
    Structure.Engine().Running = false;
    EXPECT_EQ(Editor.StepCount(), steps);
}

TEST_P(PortButtons, AModelThatChangesItsPortsIsFollowed) {
    // Loading sets the number of ports without the buttons.
    Item->AddListPort();
    Item->AddListPort();
    EXPECT_TRUE(RemoveButton->isEnabled());
    EXPECT_EQ(ShownTops(), (std::vector<int>{40, 65, 90, 115}));
    Item->RemoveListPort();
    Item->RemoveListPort();
    EXPECT_FALSE(RemoveButton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PortButtons,
                         ::testing::Values(TPortKindCase{"join", "join", "tbAddInput", "Add an input",
                                                         "tbRemoveInput", "Remove an input", "input1"},
                                           TPortKindCase{"sequence", "sequence", "tbAddInput", "Add an input",
                                                         "tbRemoveInput", "Remove an input", "input1"},
                                           TPortKindCase{"multiply", "multiply", "tbAddOutput",
                                                         "Add an output", "tbRemoveOutput",
                                                         "Remove an output", "output1"}),
                         TNamedCase());

TEST_F(FrameTest, AJoinWithTheMostPortsAListMayHaveCannotAddOne) {
    // Grown before it joins the structure, so that no frame follows every port on the way.
    auto join = std::make_unique<TJoinItem>();
    while (join->CanAddListPort())
        join->AddListPort();
    // Out of sight, so that no frame paints a hundred thousand port widgets.
    Window.hide();
    TPortListItem* item = static_cast<TPortListItem*>(Structure.Adopt(std::move(join)));
    // What the new widgets posted is handled, as the event loop would, before any of them goes.
    QApplication::processEvents();
    EXPECT_EQ(item->ListPorts().size(), static_cast<size_t>(MaxListPorts));
    EXPECT_FALSE(Control<QToolButton>(item, "tbAddInput")->isEnabled());
    EXPECT_TRUE(Control<QToolButton>(item, "tbRemoveInput")->isEnabled());
    EXPECT_FALSE(Editor.AddPort(*item));
    Control<QToolButton>(item, "tbRemoveInput")->click();
    EXPECT_TRUE(Control<QToolButton>(item, "tbAddInput")->isEnabled());
}

} // namespace
