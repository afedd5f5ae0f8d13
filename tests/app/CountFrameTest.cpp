// The count's panel: the total and its hint show at the window's pace during a run and exactly
// at its end, also when the last answer came after the last refresh.
#include "frames/CountFrame.h"
#include "FrameFixture.h"
#include "WindowHost.h"

#include <QLabel>

namespace {

class CountFrameTest : public FrameTest {
public:
    CountFrameTest() : WindowHost(Asker, Space) { Structure.Engine().Host = &WindowHost; }

    TWindowHost WindowHost;
};

TEST_F(CountFrameTest, TheLastFigureShowsAfterTheRunThoughItCameAfterTheLastRefresh) {
    // The hook comes first in each pass and refreshes the frames as the window's timer would, so
    // the count's final answer in the last pass comes after the last refresh of the run.
    auto* hook = static_cast<THookItem*>(Add("hook"));
    auto* script = static_cast<TScriptItem*>(Add("script", 200));
    auto* count = static_cast<TCountItem*>(Add("count", 400));
    script->Script = {{TFlowState::OneItem, "x"},
                      {TFlowState::NoneYet, ""},
                      {TFlowState::OneItem, "y"},
                      {TFlowState::LastItem, "z"}};
    count->lpInput->LinkTo(script->Output);
    QLabel* total = FrameOf<TCountFrame>(count)->txtTotal;
    std::string shownInTheLastPass;
    hook->PassesWanted = 4;
    hook->OnPass = [&] {
        Space.RefreshFrames();
        shownInTheLastPass = total->text().toStdString();
    };
    Listen();
    Structure.Engine().RunExecute();
    EXPECT_EQ(shownInTheLastPass, "2");
    EXPECT_EQ(total->text().toStdString(), "3");
    EXPECT_EQ(total->accessibleName().toStdString(), "Total: 3");
    EXPECT_EQ(total->toolTip().toStdString(),
              "NoneYet: 1\nNoneOnce: 0\nOnlyItem: 0\nOneItem: 2\nLastItem: 1\nOutOfItems: 0");
    EXPECT_FALSE(Structure.Modified()) << "a run's figures are no edit";

    // The next run starts afresh: nothing counted shows nothing, not 0.
    count->lpInput->LinkTo(nullptr);
    hook->Passes = 0;
    Structure.Engine().RunExecute();
    EXPECT_EQ(total->text().toStdString(), "");
    EXPECT_EQ(total->accessibleName().toStdString(), "Total");
    EXPECT_EQ(total->toolTip().toStdString(), "");
}

TEST_F(CountFrameTest, TheTotalIsLargeBoldAndCentredWhereTheLayoutPutsIt) {
    QLabel* total = FrameOf<TCountFrame>(Add("count"))->txtTotal;
    EXPECT_EQ(total->objectName().toStdString(), "txtTotal");
    EXPECT_EQ(total->geometry(), QRect(8, 32, 121, 25));
    EXPECT_TRUE(total->font().bold());
    EXPECT_EQ(total->font().pixelSize(), 19);
    EXPECT_EQ(total->alignment(), Qt::AlignCenter);
}

} // namespace
