// The main window's commands: running, deleting, the question before changes are lost, files and
// the command line.
#include "AppTestSupport.h"
#include "Icons.h"
#include "TextMemo.h"
#include "WindowHost.h"
#include "document/StructureFile.h"
#include "frames/ConstantFrame.h"
#include "frames/TinyConstFrame.h"
#include "frames/ViewerFrame.h"
#include "items/File.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

// The path is only joined, not checked, so a misspelt fixture name shows up as a failed load in
// the test that uses it.
std::string Fixture(const char* name) {
    return std::string(FIXTURES_DIR) + "/" + name;
}

// What the user types ends its lines with LF, all the way into a file.
TEST_F(WindowTest, LinesTypedIntoAConstantReachAFileWithLf) {
    // Removes its folder when the test ends, so the written file has to be read back before that.
    QTemporaryDir dir;
    auto* constant = static_cast<TConstantItem*>(Add("const", 0, 0));
    auto* file = static_cast<TFileItem*>(Add("file", 300, 0));
    file->SetPath(dir.filePath(QStringLiteral("out.txt")).toStdString());
    // Stops the test if the drop is refused, since without the link nothing typed could reach the
    // file.
    ASSERT_TRUE(DragPort(PortOf(constant), PortOf(file, 0)));
    ASSERT_EQ(file->lpInput->Peer(), constant->LinkPoint1);
    auto* memo = qobject_cast<TConstantFrame*>(FrameOf(constant))->txtDisplay;
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("b"));
    QTest::keyClick(memo, Qt::Key_Return);
    // The trigger returns when the run is over, so the file can be read on the next line.
    Win->Action("aRun")->trigger();
    // Read in binary: text mode would turn CR LF into LF on Windows and hide the very difference
    // this test looks for.
    std::ifstream in(file->Path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a\nb\n");
}

// The status bar speaks the user's numbers.
TEST_F(WindowTest, TheSecondsInTheStatusBarUseTheUsersDecimalPoint) {
    // A default-constructed QLocale copies the current default, so it has to be taken before
    // setDefault changes it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Add("const", 0, 0);
    Win->Action("aRun")->trigger();
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow. The panel already holds the text formatted during the run, and the check below can
    // come afterwards.
    QLocale::setDefault(before);
    EXPECT_TRUE(Win->StatusText(TStatusPanel::Seconds).contains(QLatin1Char(',')))
        << Win->StatusText(TStatusPanel::Seconds).toStdString();
}

// A lookup throws rather than returning null, both for an unknown name and for a name of the wrong
// sort: aRun exists, but as an action and not as a menu.
TEST_F(WindowTest, ANameTheWindowLacksFailsAtItsLookup) {
    EXPECT_THROW(Win->Action("aNoSuchAction"), std::logic_error);
    EXPECT_THROW(Win->Menu("aRun"), std::logic_error);
}

// Covers the whole path by the user's own means: the link is dragged, the text typed, and the run
// started by its key. The frames' memos and the items' texts are compared separately, as either
// could lag behind the other.
TEST_F(WindowTest, TypedTextRunsIntoTheViewer) {
    TBaseItem* constant = Add("const", 0, 0);
    TBaseItem* viewer = Add("viewer", 300, 0);
    auto* constantFrame = qobject_cast<TConstantFrame*>(FrameOf(constant));
    auto* viewerFrame = qobject_cast<TViewerFrame*>(FrameOf(viewer));
    ASSERT_TRUE(constantFrame && viewerFrame);
    ASSERT_TRUE(DragPort(PortOf(constant), PortOf(viewer)));
    constantFrame->txtDisplay->setFocus();
    QTest::keyClicks(constantFrame->txtDisplay, QStringLiteral("hello"));
    QTest::keyClick(constantFrame->txtDisplay, Qt::Key_Return);
    QTest::keyClicks(constantFrame->txtDisplay, QStringLiteral("world"));
    EXPECT_EQ(static_cast<TConstantItem*>(constant)->Text(), "hello\nworld");
    // Sent as a key to the window instead of triggering the action, so the binding of Ctrl+R is
    // tested as well. The memo still has the focus and must not keep the key for itself.
    QTest::keyClick(Win.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(viewerFrame->txtDisplay->toPlainText().toStdString(), "hello\nworld");
    EXPECT_EQ(static_cast<TViewerItem*>(viewer)->Text(), "hello\nworld");
    // One pass is enough because the constant hands over its whole text at once. The count also
    // picks the singular; four passes read "4 passes" in the next test.
    EXPECT_EQ(Win->StatusText(TStatusPanel::Passes).toStdString(), "1 pass");
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "Done");
    EXPECT_TRUE(Win->StatusText(TStatusPanel::Seconds).endsWith(QStringLiteral(" seconds")));
    EXPECT_EQ(Win->Action("aRun")->text().toStdString(), "Run");
}

TEST_F(WindowTest, AStreamFromAPlainFrameKindGrowsTheViewer) {
    auto* script = static_cast<TScriptItem*>(Add("script", 0, 0));
    auto* viewer = static_cast<TViewerItem*>(Add("viewer", 300, 0));
    // Each entry is what the script gives in one pass, so four entries make four passes. The CR LF
    // is split over the first and third entries with an empty pass between them, and must still
    // show as one line break: "one\r", nothing, "\ntwo" becomes "one\ntwo".
    script->Script = {{TFlowState::OneItem, "one\r"},
                      {TFlowState::NoneYet, ""},
                      {TFlowState::OneItem, "\ntwo"},
                      {TFlowState::LastItem, "\xC3\xA9"}};
    ASSERT_TRUE(DragPort(PortOf(script), PortOf(viewer)));
    Win->Action("aRun")->trigger();
    auto* frame = qobject_cast<TViewerFrame*>(FrameOf(viewer));
    EXPECT_EQ(frame->txtDisplay->toPlainText(), QString::fromUtf8("one\ntwo\xC3\xA9"));
    EXPECT_EQ(Win->StatusText(TStatusPanel::Passes).toStdString(), "4 passes");
    // A second run starts the viewer afresh.
    script->Next = 0;
    // With the script rewound, the second run delivers one complete piece. The viewer must then
    // show "x" alone, not "x" behind the text of the first run.
    script->Script = {{TFlowState::OnlyItem, "x"}};
    Win->Action("aRun")->trigger();
    EXPECT_EQ(frame->txtDisplay->toPlainText().toStdString(), "x");
}

// Looks at the viewer while the run is still going. The hook item calls back once in a pass, and
// the callback refreshes the frames, notes what the memo shows and selects two characters, which
// the next append must leave selected.
TEST_F(WindowTest, DuringARunTheViewerAppendsWholeCharactersAndKeepsTheSelection) {
    auto* script = static_cast<TScriptItem*>(Add("script", 0, 0));
    auto* viewer = static_cast<TViewerItem*>(Add("viewer", 300, 0));
    auto* hook = static_cast<THookItem*>(Add("hook", 0, 300));
    script->Output->LinkTo(viewer->LinkPoint1);
    // Both cuts fall inside a unit: CR LF between the first two pieces, and the two UTF-8 bytes C3
    // A9 between the last two. The memo must hold back the unfinished part, so it shows "one",
    // then "one\ntwo" without the lone C3, then the text ending in the whole character and "!".
    script->Script = {
        {TFlowState::OneItem, "one\r"}, {TFlowState::OneItem, "\ntwo\xC3"}, {TFlowState::LastItem, "\xA9!"}};
    auto* memo = qobject_cast<TViewerFrame*>(FrameOf(viewer))->txtDisplay;
    std::vector<std::string> shown;
    // Matches the three pieces of the script, so that shown gets one entry for each.
    hook->PassesWanted = 3;
    hook->OnPass = [&] {
        // What the host does every 50 ms.
        Space().RefreshFrames();
        shown.push_back(memo->toPlainText().toStdString());
        // textCursor() gives a copy, so the selection takes effect only through setTextCursor. The
        // first setPosition drops the old selection, the second keeps the anchor at 0 and selects
        // positions 0 to 2, the "on" of "one".
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(2, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    };
    Win->Action("aRun")->trigger();
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "one\ntwo", "one\ntwo\xC3\xA9!"}));
    EXPECT_EQ(memo->textCursor().selectedText().toStdString(), "on");
}

TEST_F(WindowTest, DuringARunTheCaptionIsStopAndTitlesShowStatus) {
    TBaseItem* waiting = Add("waiting", 0, 0);
    std::string caption, title, status;
    // QIcon has no comparison of its own, so icons are compared by the pixels of their 16 by 16
    // rendering.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    QImage during;
    // The timer cannot fire before events are processed, which happens inside the run started
    // below. That trigger does not return until the run has ended, so the locals captured by
    // reference are still alive. The lambda's last step triggers aRun again, which now means Stop
    // and ends the run.
    QTimer::singleShot(0, Win.get(), [&] {
        caption = Win->Action("aRun")->text().toStdString();
        during = picture(Win->Action("aRun")->icon());
        // Titles take over the status at a refresh; asking for one here avoids depending on when
        // the host does its own.
        Space().RefreshFrames();
        title = FrameOf(waiting)->TitleText().toStdString();
        Win->Action("aRun")->trigger();
    });
    Win->Action("aRun")->trigger();
    EXPECT_EQ(caption, "Stop");
    EXPECT_EQ(during, picture(Picture16(TPicture16::Stop)));
    // The two pictures must also differ, otherwise the check above would pass with the caption's
    // icon never changing.
    EXPECT_NE(during, picture(Picture16(TPicture16::Run)));
    EXPECT_EQ(title, " Waiting - (waiting...)");
    EXPECT_EQ(Win->Action("aRun")->text().toStdString(), "Run");
    EXPECT_EQ(picture(Win->Action("aRun")->icon()), picture(Picture16(TPicture16::Run)));
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "Aborted by user");
    EXPECT_EQ(FrameOf(waiting)->TitleText().toStdString(), " Waiting");
}

// While an item keeps the run waiting, the lambda tries each way of changing the structure: the
// Delete command, the item's close button, a dragged link and closing the window. Three of them
// warn; the refused drag gives no message, hence three warnings and not four.
TEST_F(WindowTest, NothingIsDeletedOrLinkedDuringARun) {
    TBaseItem* constant = Add("const", 0, 0);
    TBaseItem* waiting = Add("waiting", 300, 0);
    Win->Action("aEditSelectAll")->trigger();
    // Starts as true, so the test fails if the lambda never runs.
    bool accepted = true;
    QTimer::singleShot(0, Win.get(), [&] {
        Win->Action("aEditDelete")->trigger();
        ToolButton(constant, "Close this item")->click();
        accepted = DragPort(PortOf(constant), PortOf(waiting));
        Win->close();
        // Has to be the last step: it stops the run, and what comes after it would no longer be
        // tried during one.
        Win->Action("aRun")->trigger();
    });
    Win->Action("aRun")->trigger();
    // Deletions are queued, not done on the spot. Flushing makes a wrongly queued one take effect
    // before the items are counted.
    Win->FlushDeleteQueue();
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(constant->Ports()[0]->IsLinked());
    EXPECT_EQ(Structure().Items.size(), 2u);
    ASSERT_EQ(Asker->Warnings.size(), 3u);
    EXPECT_EQ(Asker->Warnings[0], "Can't delete items while expression is running, please stop first.");
    EXPECT_EQ(Asker->Warnings[1], "Can't delete items while expression is running, please stop first.");
    EXPECT_EQ(Asker->Warnings[2], "Expression is still running, please stop first.");
    // The refusal comes before the questions: neither "Delete ...?" nor the one about unsaved
    // changes may appear, although items have been added.
    EXPECT_TRUE(Asker->Questions.empty());
    EXPECT_TRUE(Win->isVisible());
}

TEST_F(WindowTest, AHaltedRunShowsTheErrorBox) {
    auto* probe = static_cast<TProbeItem*>(Add("probe", 0, 0));
    probe->Label = "p";
    // Makes the probe fail in its pass. Its message starts with its Label; the error box puts a
    // heading line before it, while the status bar shows it bare.
    probe->FailIn = "pass";
    Win->Action("aRun")->trigger();
    ASSERT_EQ(Asker->Errors.size(), 1u);
    EXPECT_EQ(Asker->Errors[0], "Operation halted on error:\np failed in RunPass");
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "p failed in RunPass");
}

// The same command gives "Not running!" before a run and the list of active items during one.
// Inside the lambda it has to come before the second aRun trigger, which stops the run.
TEST_F(WindowTest, DebugAids) {
    Win->Action("aViewActiveItems")->trigger();
    Add("waiting", 0, 0);
    QTimer::singleShot(0, Win.get(), [this] {
        Win->Action("aViewActiveItems")->trigger();
        Win->Action("aRun")->trigger();
    });
    Win->Action("aRun")->trigger();
    EXPECT_EQ(Asker->Informations, (std::vector<std::string>{"Not running!", "item 1 (waiting)\n"}));
    // Each trigger flips the check mark, so two leave the setting as it was found.
    Win->Action("aSleep100")->trigger();
    EXPECT_TRUE(Win->Action("aSleep100")->isChecked());
    Win->Action("aSleep100")->trigger();
    EXPECT_FALSE(Win->Action("aSleep100")->isChecked());
}

// "Sleep 100" is the window's: its host waits 100 ms after every item of every pass.
TEST_F(WindowTest, SleepHundredWaitsAfterEveryItemOfAPass) {
    struct TCountingHost : TWindowHost {
        using TWindowHost::TWindowHost;
        // Adds up the requested time instead of waiting, which keeps the test fast and its result
        // exact.
        void Sleep(int milliseconds) override { Slept += milliseconds; }
        int Slept = 0;
    } host(*Asker, Space());
    host.Sleep100 = true;
    // A structure apart from the window's, so its engine can be given another host without
    // disturbing the window. It is declared after the host and thus destroyed first, so the
    // engine's pointer never outlives what it points to.
    TStructure structure(AppTestRegistry());
    structure.Engine().Host = &host;
    // This hook takes part in two passes, the other one in the first only: 2 x 100 ms and then 1 x
    // 100 ms give the 300 expected below.
    static_cast<THookItem*>(structure.CreateItemByName("hook"))->PassesWanted = 2;
    structure.CreateItemByName("hook");
    structure.Engine().RunExecute();
    EXPECT_EQ(host.Slept, 300) << "two items in the first pass, one in the second";
}

// The kind is made through its menu entry, as a user would do it, and its failure must be caught
// on the way: an error box appears, the half-made item leaves no trace in the structure, and New
// still works.
TEST_F(WindowTest, AKindThatFailsToBeMadeGivesAnErrorAndNoCrash) {
    Add("probe", 0, 0);
    Space().NewItemPos = TPoint{};
    // The entry is found by its visible texts. If either text changed, nothing would be triggered
    // and the check of the errors would fail.
    for (QAction* category : Win->Menu("mmAdd")->actions())
        if (category->text() == QStringLiteral("Other"))
            for (QAction* kind : category->menu()->actions())
                if (kind->text() == QStringLiteral("Broken")) kind->trigger();
    EXPECT_EQ(Asker->Errors, std::vector<std::string>{"The broken kind cannot be made"});
    EXPECT_EQ(Structure().Items.size(), 1u);
    // Adding the probe counted as a change; without this New would ask about saving first.
    Structure().SetModified(false);
    Win->Action("aNew")->trigger();
    EXPECT_TRUE(Structure().Items.empty());
    EXPECT_FALSE(Win->Action("aSave")->isEnabled());
}

TEST_F(WindowTest, DeleteAsksWithTheNumberOfSelectedItems) {
    Add("const", 0, 0);
    Add("viewer", 300, 0);
    Win->Action("aEditSelectAll")->trigger();
    // The answers are used in order: the first Delete is refused, the second confirmed.
    Asker->Confirms = {false, true};
    Win->Action("aEditDelete")->trigger();
    // After the refusal there must be nothing in the queue, so flushing leaves both items.
    Win->FlushDeleteQueue();
    EXPECT_EQ(Structure().Items.size(), 2u);
    Win->Action("aEditDelete")->trigger();
    Win->FlushDeleteQueue();
    EXPECT_TRUE(Structure().Items.empty());
    EXPECT_EQ(Asker->Questions,
              (std::vector<std::string>{"Delete 2 selected items?", "Delete 2 selected items?"}));
    // With the last item gone there is nothing left to save.
    EXPECT_FALSE(Win->Action("aSave")->isEnabled());
    EXPECT_FALSE(Win->Action("aSaveAs")->isEnabled());
}

// Unlike the Delete command, the button asks by the name of the item's kind and not by a number. A
// refusal must leave the link whole; only the confirmed deletion takes the link and its cord away.
TEST_F(WindowTest, CloseButtonAsksByKindAndKeepsLinksOnCancel) {
    TBaseItem* constant = Add("const", 0, 0);
    TBaseItem* viewer = Add("viewer", 300, 0);
    constant->Ports()[0]->LinkTo(viewer->Ports()[0].get());
    Asker->Confirms = {false, true};
    ToolButton(constant, "Close this item")->click();
    Win->FlushDeleteQueue();
    EXPECT_TRUE(viewer->Ports()[0]->IsLinked());
    // No flush follows this second click, so it is the event loop that has to carry out the queued
    // deletion. The constant must not be used after that.
    ToolButton(constant, "Close this item")->click();
    // The item goes when the window has nothing else to do.
    QApplication::processEvents();
    EXPECT_EQ(Structure().Items, std::vector<TBaseItem*>{viewer});
    EXPECT_FALSE(viewer->Ports()[0]->IsLinked());
    EXPECT_TRUE(Space().Cords().empty());
    EXPECT_EQ(Asker->Questions, (std::vector<std::string>{"Delete Constant?", "Delete Constant?"}));
}

TEST_F(WindowTest, DeleteWithoutTheQuestionDeletesAtOnce) {
    Add("const", 0, 0);
    Win->Editor().VerifyDelete = false;
    Win->Action("aEditSelectAll")->trigger();
    Win->Action("aEditDelete")->trigger();
    Win->FlushDeleteQueue();
    EXPECT_TRUE(Structure().Items.empty());
    EXPECT_TRUE(Asker->Questions.empty());
}

TEST_F(WindowTest, NewAsksBeforeChangesAreLost) {
    Add("const", 0, 0);
    // Cancel keeps the structure, No gives it up without saving; the two answers serve the two New
    // commands in this order.
    Asker->YesNoCancel = {TAsker::TAnswer::Cancel, TAsker::TAnswer::No};
    Win->Action("aNew")->trigger();
    EXPECT_EQ(Structure().Items.size(), 1u);
    Win->Action("aNew")->trigger();
    EXPECT_TRUE(Structure().Items.empty());
    EXPECT_FALSE(Structure().Modified());
    EXPECT_EQ(Asker->Questions, (std::vector<std::string>{"Do you want to save changes first?",
                                                          "Do you want to save changes first?"}));
    // Marked as modified but without items there is nothing to lose, so the third New does not ask
    // and the number of questions stays at two.
    Structure().SetModified(true);
    Win->Action("aNew")->trigger();
    EXPECT_EQ(Asker->Questions.size(), 2u);
}

TEST_F(WindowTest, AnsweringYesSavesFirst) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first.stw"));
    Add("const", 0, 0);
    // Yes both times; what differs is the save dialog. The first time no file name is prepared,
    // which counts as cancelling it, and the second time it returns the path.
    Asker->YesNoCancel = {TAsker::TAnswer::Yes, TAsker::TAnswer::Yes};
    // No file name yet: the save dialog comes, and cancelling it cancels New.
    Win->Action("aNew")->trigger();
    EXPECT_EQ(Structure().Items.size(), 1u);
    Asker->SaveNames = {path};
    Win->Action("aNew")->trigger();
    EXPECT_TRUE(Structure().Items.empty());
    EXPECT_TRUE(QFileInfo::exists(path));
    // New leaves a structure without a name, so the name just used for saving must not stay
    // behind, or the next Save would overwrite that file.
    EXPECT_TRUE(Win->FileName().empty());
}

// No answer is prepared for the question, which the asker treats as Cancel.
TEST_F(WindowTest, ClosingAsksAndStaysOpenOnCancel) {
    Add("const", 0, 0);
    Win->close();
    EXPECT_TRUE(Win->isVisible());
    EXPECT_EQ(Asker->Questions.size(), 1u);
}

TEST_F(WindowTest, SaveWithoutANameIsSaveAsAndCancellingChangesNothing) {
    Add("const", 0, 0);
    Win->Action("aSave")->trigger();
    EXPECT_TRUE(Structure().Modified());
    // The star marks unsaved changes, and the program's name stands where a file name would. The
    // filter checked next proves that the dialog did open.
    EXPECT_EQ(Win->Caption().toStdString(), "Strandwise*");
    EXPECT_EQ(Asker->Filters, std::vector<std::string>{"Strandwise Data (*.stw);;All files (*)"});
}

// Saves four items and a link, then opens the file in a second window. Comparing the saved texts
// of both structures covers whatever the format stores; the later checks cover what the text can't
// show, such as cords, caption and menus.
TEST_F(WindowTest, SavedStructureComesBackFromTheCommandLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("round.stw"));
    TBaseItem* constant = Add("const", 10, 20);
    TBaseItem* viewer = Add("viewer", 300, 40);
    Add("tinyconst", 40, 300);
    Add("probe", 300, 300);
    constant->Ports()[0]->LinkTo(viewer->Ports()[0].get());
    // The CR LF tells the item's text from the memo's: after loading, the memo shows "two\nlines"
    // while the item still holds "two\r\nlines".
    static_cast<TConstantItem*>(constant)->SetText("two\r\nlines");
    Asker->SaveNames = {path};
    Win->Action("aSave")->trigger();
    EXPECT_FALSE(Structure().Modified());
    EXPECT_EQ(Win->Caption(), QStringLiteral("SW - ") + path);
    // Taken before the structure is cleared, as the comparison further down needs it.
    const std::string saved = SaveStructureToText(Structure());
    // Link colours come from the shared palette; free them as a fresh program would have them.
    Structure().ClearStructure();

    TMainWin reopened(AppTestRegistry(), std::make_unique<TTestAsker>());
    // The switch is told apart from the file name and makes the Debug menu visible; without it the
    // menu stays hidden, as the test of the broken file shows.
    reopened.HandleCommandLine({QStringLiteral("/DEBUG"), path});
    EXPECT_EQ(SaveStructureToText(reopened.Structure()), saved);
    EXPECT_EQ(reopened.Caption(), QStringLiteral("SW - ") + path);
    EXPECT_TRUE(reopened.Menu("mmDebug")->menuAction()->isVisible());
    EXPECT_EQ(reopened.Workspace().Cords().size(), 1u);
    EXPECT_EQ(reopened.StatusText(TStatusPanel::Message).toStdString(), "4 items loaded, 1 link");
    // Loading keeps the order of the items, so the first one is the constant that was added first.
    auto* frame = qobject_cast<TConstantFrame*>(reopened.Workspace().FrameOf(reopened.Structure().Items[0]));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->txtDisplay->toPlainText().toStdString(), "two\nlines");
    EXPECT_EQ(static_cast<TConstantItem*>(reopened.Structure().Items[0])->Text(), "two\r\nlines");
}

// Open puts its own message in place of "Done" and blanks the passes and seconds; New blanks the
// three panels.
TEST_F(WindowTest, NewAndOpenClearTheTextsOfTheLastRun) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.stw"));
    Add("const", 0, 0);
    Asker->SaveNames = {path};
    // Saving gives Open a file to read and also clears the mark for changes, so neither Open nor
    // New stops at the question.
    Win->Action("aSave")->trigger();
    Win->Action("aRun")->trigger();
    ASSERT_EQ(Win->StatusText(TStatusPanel::Passes).toStdString(), "1 pass");
    Asker->OpenNames = {path};
    Win->Action("aOpen")->trigger();
    EXPECT_EQ(Win->StatusText(TStatusPanel::Passes).toStdString(), "");
    EXPECT_EQ(Win->StatusText(TStatusPanel::Seconds).toStdString(), "");
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "1 item loaded, 0 links");
    Win->Action("aRun")->trigger();
    ASSERT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "Done");
    Win->Action("aNew")->trigger();
    for (const TStatusPanel panel : {TStatusPanel::Passes, TStatusPanel::Seconds, TStatusPanel::Message})
        EXPECT_EQ(Win->StatusText(panel).toStdString(), "");
}

TEST_F(WindowTest, LoadingAppliesTheStoredScrollPositions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("far.stw"));
    // The stream is a temporary, closed and flushed at the end of this statement, so the file is
    // complete when OpenFile reads it. The item lies far out so that the workspace is large enough
    // to scroll to the stored position.
    std::ofstream(path.toStdString())
        << "<swData version=\"1.0\" scrollX=\"120\" scrollY=\"80\"><item class=\"viewer\" "
           "left=\"2000\" top=\"1500\" width=\"211\" height=\"194\" wrap=\"1\"/></swData>";
    ASSERT_TRUE(Win->OpenFile(path.toStdString()));
    EXPECT_EQ(Space().ScrollPos(), QPoint(120, 80));
    auto* frame = qobject_cast<TViewerFrame*>(FrameOf(Structure().Items[0]));
    EXPECT_EQ(frame->pos(), QPoint(2000, 1500));
    EXPECT_TRUE(frame->cbWordWrap->isChecked());
    // Restoring the scroll position while loading must not count as a change by the user.
    EXPECT_FALSE(Structure().Modified());
    Space().SetScrollPos(QPoint(300, 200));
    // The name is known from OpenFile, so this saves without a dialog and stores the position of
    // the moment, not the one that was loaded.
    Win->Action("aSave")->trigger();
    std::ifstream in(path.toStdString());
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("scrollX=\"300\" scrollY=\"200\""),
              std::string::npos);
}

// The chosen name may be taken over only once the file is written. Otherwise the window would
// claim a file that does not exist, and the changes would count as saved.
TEST_F(WindowTest, AFailedSaveKeepsTheOldFileNameAndModified) {
    Add("const", 0, 0);
    Asker->SaveNames = {QStringLiteral("/nonexistent-folder/x.stw")};
    Win->Action("aSaveAs")->trigger();
    EXPECT_EQ(Asker->Errors.size(), 1u);
    EXPECT_TRUE(Structure().Modified());
    EXPECT_TRUE(Win->FileName().empty());
}

TEST_F(WindowTest, ABrokenFileGivesTheLoadErrorAndAUsableWindow) {
    Win->HandleCommandLine({QString::fromStdString(Fixture("truncated.stw"))});
    ASSERT_EQ(Asker->Errors.size(), 1u);
    // rfind with position 0 looks at the very start only, so this tests for a prefix; the text
    // after the first line may vary.
    EXPECT_EQ(Asker->Errors[0].rfind("Could not load file.\n", 0), 0u);
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "Could not load, invalid file format");
    EXPECT_FALSE(Win->Menu("mmDebug")->menuAction()->isVisible());
    Add("const", 0, 0);
    EXPECT_TRUE(Win->Action("aSave")->isEnabled());
}

// The Edit commands are sent to the text control that has the focus and to the items when none has
// it. The steps build on each other: the text cut from the memo is what is later pasted into the
// small constant.
TEST_F(WindowTest, EditCommandsWorkOnTheFocusedTextOrTheItems) {
    TBaseItem* constant = Add("const", 0, 0);
    TBaseItem* tiny = Add("tinyconst", 300, 0);
    auto* memo = qobject_cast<TConstantFrame*>(FrameOf(constant))->txtDisplay;
    auto* line = qobject_cast<TTinyConstFrame*>(FrameOf(tiny))->txtVal;
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("abc"));
    Win->Action("aEditSelectAll")->trigger();
    EXPECT_EQ(memo->textCursor().selectedText().toStdString(), "abc");
    // The constant is selected because its memo has the focus. If the command had gone to the
    // items, the small constant would be here too.
    EXPECT_EQ(Structure().Selection(), std::vector<TBaseItem*>{constant});
    Win->Action("aEditCut")->trigger();
    EXPECT_EQ(static_cast<TConstantItem*>(constant)->Text(), "");
    Win->Action("aEditUndo")->trigger();
    EXPECT_EQ(static_cast<TConstantItem*>(constant)->Text(), "abc");
    Win->Action("aEditRedo")->trigger();
    EXPECT_EQ(static_cast<TConstantItem*>(constant)->Text(), "");
    line->setFocus();
    // Undo and redo changed the memo but not the clipboard, which still holds "abc" from the cut.
    Win->Action("aEditPaste")->trigger();
    EXPECT_EQ(static_cast<TTinyConstItem*>(tiny)->Value(), "abc");
    // A check box takes the focus but has no text to edit, so the same command now selects the
    // items.
    qobject_cast<TConstantFrame*>(FrameOf(constant))->cbWordWrap->setFocus();
    Win->Action("aEditSelectAll")->trigger();
    EXPECT_EQ(Structure().Selection(), (std::vector<TBaseItem*>{constant, tiny}));
}

TEST_F(WindowTest, ConstantButtonsCopyPasteAndLoadTheTextsBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.txt"));
    // LF, CR and CR LF in one text: any normalising on the way would change at least one of them.
    std::ofstream(path.toStdString(), std::ios::binary) << "one\ntwo\rthree\r\n";
    auto* constant = static_cast<TConstantItem*>(Add("const", 0, 0));
    Asker->OpenNames = {path};
    ToolButton(constant, "Load data from file")->click();
    EXPECT_EQ(constant->Text(), "one\ntwo\rthree\r\n");
    EXPECT_EQ(Asker->Filters, std::vector<std::string>{"Text file (*.txt);;All files (*)"});
    // The copy has to come from the item's text, because the memo shows the three kinds of line
    // end alike.
    ToolButton(constant, "Copy data to clipboard")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "one\ntwo\rthree\r\n");
    // Replaces the text first, so that the paste has something to bring back.
    constant->SetText("changed");
    ToolButton(constant, "Paste data from clipboard")->click();
    EXPECT_EQ(constant->Text(), "one\ntwo\rthree\r\n");
    // A file that cannot be read gives an error and must leave the present text untouched.
    Asker->OpenNames = {dir.filePath(QStringLiteral("missing.txt"))};
    ToolButton(constant, "Load data from file")->click();
    EXPECT_EQ(Asker->Errors.size(), 1u);
    EXPECT_EQ(constant->Text(), "one\ntwo\rthree\r\n");
}

// A file that is not UTF-8 is read as Windows-1252; its line ends stay as the file has them.
TEST_F(WindowTest, LoadingATextThatIsNotUtf8DecodesItAndKeepsItsLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cp1252.txt"));
    // The byte E9 followed by CR is not valid UTF-8. As Windows-1252 it is U+00E9, in UTF-8 C3 A9.
    // The byte 80 is the euro sign, E2 82 AC, which tells this encoding from Latin-1, where 80 is
    // a control character.
    std::ofstream(path.toStdString(), std::ios::binary) << "caf\xE9\r\n\x80\n";
    auto* constant = static_cast<TConstantItem*>(Add("const", 0, 0));
    Asker->OpenNames = {path};
    ToolButton(constant, "Load data from file")->click();
    EXPECT_EQ(constant->Text(), "caf\xC3\xA9\r\n\xE2\x82\xAC\n");
}

TEST_F(WindowTest, ViewerSavesExactlyWhatItHoldsAndWraps) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    auto* constant = static_cast<TConstantItem*>(Add("const", 0, 0));
    auto* viewer = static_cast<TViewerItem*>(Add("viewer", 300, 0));
    constant->Ports()[0]->LinkTo(viewer->Ports()[0].get());
    // Has a CR LF inside and a lone CR at the end. Text taken from the memo would lose both, so
    // the saved file has to come from the item.
    constant->SetText("ab\r\ncd\r");
    Win->Action("aRun")->trigger();
    Asker->SaveNames = {path};
    ToolButton(viewer, "Save data to file")->click();
    std::ifstream in(path.toStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "ab\r\ncd\r");
    auto* frame = qobject_cast<TViewerFrame*>(FrameOf(viewer));
    // Adding, linking and setting the text have marked the structure already; the mark is cleared
    // to show that the check box sets it.
    Structure().SetModified(false);
    frame->cbWordWrap->click();
    EXPECT_TRUE(viewer->WordWrap());
    EXPECT_EQ(frame->txtDisplay->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(Structure().Modified());
}

TEST_F(WindowTest, SaveActionsFollowTheItems) {
    EXPECT_FALSE(Win->Action("aSave")->isEnabled());
    Add("viewer", 0, 0);
    EXPECT_TRUE(Win->Action("aSave")->isEnabled());
    EXPECT_TRUE(Win->Action("aSaveAs")->isEnabled());
}

TEST_F(WindowTest, ActionsCarryTheirShortcuts) {
    EXPECT_EQ(Win->Action("aRun")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(Win->Action("aSave")->statusTip().toStdString(), "Save this structure to file");
}

// The Edit menu shows the desktop's standard keys of its entries; the File menu's Exit and Save as
// have theirs.
TEST_F(WindowTest, MenusShowTheStandardKeys) {
    const std::vector<std::pair<const char*, QKeySequence>> shown = {
        {"aEditCut", QKeySequence(QKeySequence::Cut)},
        {"aEditCopy", QKeySequence(QKeySequence::Copy)},
        {"aEditPaste", QKeySequence(QKeySequence::Paste)},
        {"aEditSelectAll", QKeySequence(QKeySequence::SelectAll)},
        {"aEditDelete", QKeySequence(QKeySequence::Delete)},
        {"aExit", QKeySequence(QStringLiteral("Ctrl+Q"))},
        {"aSaveAs", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
    };
    for (const auto& [name, key] : shown) {
        SCOPED_TRACE(name);
        // The desktop may have no standard key for an entry. An empty sequence would equal the
        // shortcut of an action without one, and the next check would prove nothing.
        EXPECT_FALSE(key.isEmpty());
        EXPECT_EQ(Win->Action(name)->shortcut(), key);
    }
    EXPECT_EQ(Win->Action("aEditCopy")->text().toStdString(), "Copy");
    EXPECT_EQ(Win->Action("aExit")->text().toStdString(), "Exit");
    EXPECT_EQ(Win->Action("aSaveAs")->text().toStdString(), "Save as...");
    // The keys that worked before without being shown still do.
    for (const char* key : {"Ctrl+Ins", "Ctrl+Del", "Shift+Ins"}) {
        // It is enough that one of the three actions has the key among its shortcuts; which one is
        // not checked.
        bool found = false;
        for (const char* name : {"aEditCopy", "aEditCut", "aEditPaste"})
            found = found || Win->Action(name)->shortcuts().contains(QKeySequence(QString::fromLatin1(key)));
        EXPECT_TRUE(found) << key;
    }
    // The keys must hang on the actions alone. A separate QShortcut with the same key would make
    // it ambiguous, and Qt then triggers neither.
    EXPECT_TRUE(Win->findChildren<QShortcut*>().isEmpty());
}

TEST_F(WindowTest, CtrlShiftSOpensSaveAsAndCtrlQCloses) {
    Add("const", 0, 0);
    Win->activateWindow();
    // Window shortcuts work only in the active window, and activation may arrive later than the
    // call, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    QTest::keyClick(Win.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // A title was recorded, so the dialog opened. With no name prepared it counts as cancelled and
    // nothing is written.
    EXPECT_EQ(Asker->Titles.size(), 1u);
    // Otherwise Ctrl+Q would bring the question about changes, and the window would stay open.
    Structure().SetModified(false);
    QTest::keyClick(Win.get(), Qt::Key_Q, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(Win->isVisible());
}

// A focused text control keeps its own editing keys: Ctrl+A selects its text, Delete deletes a
// character, and the items stay as they were.
TEST_F(WindowTest, AFocusedTextControlKeepsItsEditingKeys) {
    TBaseItem* constant = Add("const", 0, 0);
    Add("viewer", 300, 0);
    auto* memo = qobject_cast<TConstantFrame*>(FrameOf(constant))->txtDisplay;
    memo->setPlainText(QStringLiteral("abc"));
    Win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->textCursor().selectedText().toStdString(), "abc");
    // Typing in the constant may select that item itself, so one is allowed; two would mean that
    // Ctrl+A had reached the items.
    EXPECT_TRUE(Structure().Selection().size() <= 1u);
    // Ctrl+Home drops the selection and goes to the start, so Delete takes just the "a". With the
    // text still selected it would empty the memo.
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(memo->toPlainText().toStdString(), "bc");
    EXPECT_EQ(Structure().Items.size(), 2u);
}

TEST_F(WindowTest, CtrlCInAMemoCopiesItsSelection) {
    TBaseItem* constant = Add("const", 0, 0);
    auto* memo = qobject_cast<TConstantFrame*>(FrameOf(constant))->txtDisplay;
    memo->setPlainText(QStringLiteral("copy me"));
    memo->selectAll();
    memo->setFocus();
    // Triggered as from the menu; the focus set just before decides that the memo's selection is
    // copied and not the item.
    Win->Action("aEditCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "copy me");
}

} // namespace

namespace {

// A drop opens its first file and ignores the rest, with one question per drop. The two fixtures
// differ in their link, so a linked first port proves that the first file was opened.
TEST_F(WindowTest, OfDroppedFilesTheFirstOpensAfterTheQuestion) {
    const QUrl first = QUrl::fromLocalFile(QString::fromStdString(Fixture("constant-viewer.stw")));
    const QUrl second = QUrl::fromLocalFile(QString::fromStdString(Fixture("constant-viewer-unlinked.stw")));
    Add("const", 0, 0);
    // The first drop is cancelled and leaves the added constant alone; the second replaces it with
    // the two items of the file.
    Asker->YesNoCancel = {TAsker::TAnswer::Cancel, TAsker::TAnswer::No};
    Win->OpenDropped({first, second, second});
    EXPECT_EQ(Structure().Items.size(), 1u);
    Win->OpenDropped({first, second, second});
    EXPECT_EQ(Win->FileName(), Fixture("constant-viewer.stw"));
    EXPECT_EQ(Structure().Items.size(), 2u);
    EXPECT_TRUE(Structure().Items[0]->Ports()[0]->IsLinked());
    EXPECT_EQ(Asker->Questions.size(), 2u);
}

} // namespace
