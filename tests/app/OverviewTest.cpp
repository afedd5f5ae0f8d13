// The overview: drawn from the model (boxes in the title colours, cords in theirs, the part in
// view framed), a click or a drag in it scrolls the workspace, and it repaints once for a burst
// of changes and not at all while hidden.
#include "Overview.h"
#include "FrameFixture.h"
#include "LinkPointWidget.h"
#include "OverviewPainter.h"

#include <QImage>
#include <QPainter>

namespace {

// Counts its paints.
class TCountedOverview : public TOverview {
public:
    using TOverview::TOverview;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++Paints;
        TOverview::paintEvent(event);
    }
};

class OverviewTest : public FrameTest {
public:
    OverviewTest() : View(Structure, Space, &Window) {
        View.setGeometry(600, 0, 300, 200);
        View.show();
        View.raise();
    }
    // Waits for the repaint a change scheduled, and for the paints it asks.
    void Settle() {
        QTRY_VERIFY(!View.RepaintDue());
        QApplication::processEvents();
    }
    QPoint CentreOfView() {
        return Space.ScrollPos() + QPoint(Space.viewport()->width() / 2, Space.viewport()->height() / 2);
    }

    TCountedOverview View;
};

const TOverviewColours Colours{Qt::blue, Qt::gray, Qt::yellow, Qt::white};

bool ColumnHolds(const QImage& image, int x, QColor color) {
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == color) return true;
    return false;
}

TEST_F(OverviewTest, ItemsAreBoxesInTheirTitleColoursCordsLinesInTheirsAndTheViewAFrame) {
    TBaseItem* constant = Add("const", 0, 0);
    TBaseItem* viewer = Add("viewer", 1000, 0);
    constant->Ports()[0]->LinkTo(viewer->Ports()[0].get());
    Space.SelectItem(viewer, false);
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        const TOverviewMap map(QSize(2000, 1000), image.rect());
        PaintOverview(painter, Structure, map, QRect(1500, 500, 300, 300), Colours);
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::gray));    // the constant, at a tenth
    EXPECT_EQ(image.pixelColor(110, 10), QColor(Qt::yellow)); // the viewer, selected
    // The frame of the part in view, its top edge at a tenth of 500.
    EXPECT_TRUE(image.pixelColor(165, 50) == Qt::white || image.pixelColor(165, 51) == Qt::white);
    EXPECT_EQ(image.pixelColor(170, 60), QColor(Qt::blue)); // the workspace between
    EXPECT_TRUE(ColumnHolds(image, 60, ToQColor(constant->Ports()[0]->Color())));
}

TEST_F(OverviewTest, AClickOrADragInItBringsThatSpotToTheMiddleOfTheView) {
    Add("viewer", 0, 0);
    Add("viewer", 3800, 2800);
    QApplication::processEvents();
    const TOverviewMap map = View.Map();
    Click(&View, map.ToOverview(QPointF(2000, 1500)).toPoint());
    EXPECT_LE((CentreOfView() - QPoint(2000, 1500)).manhattanLength(), 40);
    const QPoint from = map.ToOverview(QPointF(2000, 1500)).toPoint();
    const QPoint to = map.ToOverview(QPointF(1000, 1000)).toPoint();
    SendMouse(&View, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&View, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(&View, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_LE((CentreOfView() - QPoint(1000, 1000)).manhattanLength(), 40);
}

TEST_F(OverviewTest, ABurstOfChangesRepaintsItOnceAndAHiddenOneNotAtAll) {
    Settle();
    View.Paints = 0;
    for (int i = 0; i < 500; ++i)
        Add("strrev", (i % 25) * 130, (i / 25) * 70);
    for (TBaseItem* item : Structure.Items)
        item->SetPosition(item->Left() + 5, item->Top());
    EXPECT_TRUE(View.RepaintDue());
    Settle();
    EXPECT_GE(View.Paints, 1);
    EXPECT_LE(View.Paints, 2);
    View.hide();
    View.Paints = 0;
    Add("strrev", 0, 2000);
    EXPECT_FALSE(View.RepaintDue());
    QApplication::processEvents();
    EXPECT_EQ(View.Paints, 0);
}

TEST_F(WindowTest, TheOverviewsSwitchIsKeptInTheSettingsAndItsCloseButtonTurnsItOff) {
    QAction* overview = Win->Action("aOverview");
    EXPECT_FALSE(overview->isChecked());
    EXPECT_FALSE(Win->OverviewDock().isVisible());
    overview->trigger();
    EXPECT_TRUE(Win->OverviewDock().isVisible());
    StartWindow();
    EXPECT_TRUE(Win->Action("aOverview")->isChecked());
    EXPECT_TRUE(Win->OverviewDock().isVisible());
    Win->OverviewDock().close();
    EXPECT_FALSE(Win->Action("aOverview")->isChecked());
    StartWindow();
    EXPECT_FALSE(Win->OverviewDock().isVisible());
    TSettings stored;
    stored.Load();
    EXPECT_FALSE(stored.ShowOverview);
}

} // namespace
