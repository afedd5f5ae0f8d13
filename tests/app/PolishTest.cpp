// What a new user asked for in the window: captions that fit, a visible unsaved-changes mark, a
// fresh workspace at its origin, ports that say what they are for, values shown from their start.
#include "AppTestSupport.h"
#include "frames/TinyConstFrame.h"
#include "items/Constant.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

TEST_F(WindowTest, TheCaptionMarksUnsavedChangesUntilTheSave) {
    QTemporaryDir dir;
    EXPECT_EQ(Win->Caption().toStdString(), "Strandwise");
    Add("const", 0, 0);
    EXPECT_EQ(Win->Caption().toStdString(), "Strandwise*");
    Asker->SaveNames = {dir.filePath(QStringLiteral("marked.stw"))};
    Win->aSave->trigger();
    EXPECT_EQ(Win->Caption(), QStringLiteral("SW - ") + dir.filePath(QStringLiteral("marked.stw")));
    static_cast<TConstantItem*>(Structure().Items[0])->SetWordWrap(true);
    EXPECT_TRUE(Win->Caption().endsWith(QLatin1Char('*')));
}

TEST_F(WindowTest, NewStartsAtTheWorkspaceOrigin) {
    Add("probe", 2000, 1500);
    Space().UpdateCanvasSize();
    Space().SetScrollPos(QPoint(400, 300));
    Structure().Modified = false;
    Win->aNew->trigger();
    EXPECT_EQ(Space().ScrollPos(), QPoint(0, 0));
}

TEST_F(WindowTest, PortsSayWhatTheyAreForAlsoWithoutACaption) {
    TBaseItem* tiny = Add("tinyconst", 0, 0);
    TBaseItem* clipboard = Add("clipboard", 200, 0);
    TBaseItem* viewer = Add("viewer", 400, 0);
    EXPECT_EQ(PortOf(tiny)->toolTip().toStdString(), "output");
    EXPECT_EQ(PortOf(clipboard)->toolTip().toStdString(), "input or output");
    EXPECT_EQ(PortOf(viewer)->toolTip().toStdString(), "input");
}

TEST_F(WindowTest, APassCounterOfTenDigitsFitsItsPanel) {
    QLabel* passes = Win->statusBar()->findChildren<QLabel*>()[0];
    EXPECT_GE(passes->width(), passes->fontMetrics().horizontalAdvance(QStringLiteral("4294967295 passes")));
}

TEST_F(WindowTest, ALongLoadedValueShowsFromItsStart) {
    auto* tiny = static_cast<TTinyConstItem*>(Add("tinyconst", 0, 0));
    tiny->SetValue(std::string(200, 'x') + "end");
    EXPECT_EQ(qobject_cast<TTinyConstFrame*>(FrameOf(tiny))->txtVal->cursorPosition(), 0);
}

} // namespace
