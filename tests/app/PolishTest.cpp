// What a new user asked for in the window: captions that fit, a visible unsaved-changes mark, a
// fresh workspace at its origin, ports that say what they are for, values shown from their start.
#include "AppTestSupport.h"
#include "document/StructureFile.h"
#include "frames/TinyConstFrame.h"
#include "items/Constant.h"
#include "items/File.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>

#include <fstream>

namespace {

TEST_F(WindowTest, TheCaptionMarksUnsavedChangesUntilTheSave) {
    QTemporaryDir dir;
    EXPECT_EQ(Win->Caption().toStdString(), "Strandwise");
    Add("const", 0, 0);
    EXPECT_EQ(Win->Caption().toStdString(), "Strandwise*");
    Asker->SaveNames = {dir.filePath(QStringLiteral("marked.stw"))};
    Win->Action("aSave")->trigger();
    // With a file name the caption changes from the bare program name to "SW - " and the full
    // path. Comparing the whole text also proves that the star went with the save.
    EXPECT_EQ(Win->Caption(), QStringLiteral("SW - ") + dir.filePath(QStringLiteral("marked.stw")));
    // Changing the item directly, past the window's actions, must bring the star back too.
    static_cast<TConstantItem*>(Structure().Items[0])->SetWordWrap(true);
    EXPECT_TRUE(Win->Caption().endsWith(QLatin1Char('*')));
}

TEST_F(WindowTest, NewStartsAtTheWorkspaceOrigin) {
    Add("probe", 2000, 1500);
    Space().UpdateCanvasSize();
    Space().SetScrollPos(QPoint(400, 300));
    Structure().SetModified(false);
    Win->Action("aNew")->trigger();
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
    // The pass counter is found by position, as the first label under the status bar, so a label
    // put before it would be measured instead. 4294967295 is the largest 32-bit unsigned value and
    // has ten digits.
    QLabel* passes = Win->statusBar()->findChildren<QLabel*>()[0];
    EXPECT_GE(passes->width(), passes->fontMetrics().horizontalAdvance(QStringLiteral("4294967295 passes")));
}

TEST_F(WindowTest, ALongLoadedValueShowsFromItsStart) {
    auto* tiny = static_cast<TTinyConstItem*>(Add("tinyconst", 0, 0));
    // QLineEdit leaves its cursor at the end of a text set from code, so these 203 characters
    // would show their "end" part; the frame has to put the cursor back to 0.
    tiny->SetValue(std::string(200, 'x') + "end");
    EXPECT_EQ(qobject_cast<TTinyConstFrame*>(FrameOf(tiny))->txtVal->cursorPosition(), 0);
}

} // namespace

namespace {

TEST_F(WindowTest, AFailedLoadLeavesTheStructureTheFileNameAndTheMark) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.stw"));
    Add("const", 0, 0);
    Asker->SaveNames = {good};
    Win->Action("aSave")->trigger();
    // An item added after the save makes the structure differ from good.stw and sets the star, so
    // a failed load that replaced or cleared either would show in the checks below.
    Add("viewer", 300, 0);
    const std::string before = SaveStructureToText(Structure());
    const std::string fixtures = std::string(FIXTURES_DIR) + "/";
    // /dev/zero can be opened but never reaches an end, so the load must give up by itself instead
    // of reading on to the end of the file.
    for (const std::string& broken : {fixtures + "truncated.stw", fixtures + "bad-color.stw",
                                      fixtures + "join-huge-inputs.stw", std::string("/dev/zero")}) {
        Asker->Errors.clear();
        EXPECT_FALSE(Win->OpenFile(broken)) << broken;
        EXPECT_EQ(Asker->Errors.size(), 1u) << broken;
        EXPECT_EQ(SaveStructureToText(Structure()), before) << broken;
        EXPECT_EQ(Win->Caption(), QStringLiteral("SW - ") + good + QStringLiteral("*")) << broken;
        EXPECT_TRUE(Structure().Modified());
    }
}

TEST_F(WindowTest, ItemsThatReportErrorsKeepThemInTheirTitlesAndTheirTitlesToolTipsAfterTheRun) {
    auto* file = Add("file", 0, 0);
    auto* viewer = Add("viewer", 300, 0);
    static_cast<TFileItem*>(file)->SetPath("/nonexistent-folder/in.txt");
    file->Ports()[1]->LinkTo(viewer->Ports()[0].get());
    Win->Action("aRun")->trigger();
    // Stops the test when no error was kept: the checks below compare with ItemError itself, and
    // an empty one would match an empty tool tip.
    ASSERT_NE(file->ItemError().find("in.txt"), std::string::npos) << file->ItemError();
    // The one item's error, named as the run's messages name items.
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(),
              "Done, item 1 (file): " + file->ItemError());
    EXPECT_NE(FrameOf(file)->TitleText().indexOf(QStringLiteral("in.txt")), -1)
        << FrameOf(file)->TitleText().toStdString();
    EXPECT_EQ(Title(file)->toolTip().toStdString(), file->ItemError());
    EXPECT_TRUE(Title(viewer)->toolTip().isEmpty());
}

} // namespace

namespace {

TEST_F(WindowTest, ALoadedItemOfAnotherSizeLaysItsControlsOutAgainstItsDesign) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.stw"));
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before OpenFile reads it.
    std::ofstream(path.toStdString())
        << "<swData><item class=\"viewer\" left=\"0\" top=\"0\" width=\"411\" height=\"294\"/></swData>";
    ASSERT_TRUE(Win->OpenFile(path.toStdString()));
    TItemFrame* frame = FrameOf(Structure().Items[0]);
    // The memo keeps 8 pixels to the right edge, 411 - (8 + 395), and ends at 32 + 231 = 263,
    // which leaves 7 pixels to the port at 270. The port ends at 287, 7 above the item's bottom at
    // 294.
    EXPECT_EQ(frame->findChild<QWidget*>(QStringLiteral("txtDisplay"))->geometry(), QRect(8, 32, 395, 231));
    EXPECT_EQ(PortOf(Structure().Items[0])->geometry(), QRect(8, 270, 49, 17));
}

} // namespace
