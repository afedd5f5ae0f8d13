// The Run menu: Run/Stop, Pause/Resume and Step, and what a run shows of the reading items: how
// far each has read in its title, and the largest in the status bar.
#include "AppTestSupport.h"
#include "ReadProgressView.h"
#include "TempFolder.h"
#include "TextMemo.h"
#include "frames/ConstantFrame.h"
#include "frames/CountFrame.h"
#include "frames/ViewerFrame.h"
#include "items/FileStream.h"

#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Triggering Run or Step returns only when the run has ended, with events handled meanwhile.
// Whatever a test wants to do during a run therefore has to be arranged beforehand through a timer
// or a hook.
class RunMenuTest : public WindowTest {
protected:
    // Does what when the run is next paused: a pass may come first, so the timer looks again
    // until the run stands still.
    void WhenPaused(std::function<void()> what) {
        // The action is copied into the timer's lambda, since this call returns long before it is
        // used. Each call serves one pause only; a test that expects a second pause calls it again
        // from inside the first action. Callers may capture their locals by reference as the run
        // ends within their scope.
        QTimer::singleShot(0, Win.get(), [this, what] {
            if (Structure().Engine().Paused)
                what();
            else
                WhenPaused(what);
        });
    }
    // A script of five entries into a viewer, one entry per pass.
    TViewerItem* FiveEntriesIntoAViewer() {
        // With one entry per pass, the viewer's text tells how many passes have delivered: "abc"
        // stands for three.
        Script = static_cast<TScriptItem*>(Add("script", 0, 0));
        auto* viewer = static_cast<TViewerItem*>(Add("viewer", 300, 0));
        Script->Output->LinkTo(viewer->LinkPoint1);
        ResetScript();
        return viewer;
    }
    // Rewinds the script as well as filling it, so that it can feed a second run. The last entry
    // carries text of its own besides ending the flow, so five passes give five letters.
    void ResetScript() {
        Script->Next = 0;
        Script->Script = {{TFlowState::OneItem, "a"},
                          {TFlowState::OneItem, "b"},
                          {TFlowState::OneItem, "c"},
                          {TFlowState::OneItem, "d"},
                          {TFlowState::LastItem, "e"}};
    }
    // For viewer items only, as the result of the cast is used unchecked.
    std::string Shown(const TBaseItem* viewer) {
        return qobject_cast<TViewerFrame*>(FrameOf(viewer))->txtDisplay->toPlainText().toStdString();
    }
    // The status panels and the two captions, as one line.
    std::string Status() {
        // At a pause the panel for the seconds reads "Paused", and the actions read Stop and
        // Resume, which gives lines such as "1 pass | Paused | Stop | Resume".
        return (Win->StatusText(TStatusPanel::Passes) + QStringLiteral(" | ") +
                Win->StatusText(TStatusPanel::Seconds) + QStringLiteral(" | ") + Win->Action("aRun")->text() +
                QStringLiteral(" | ") + Win->Action("aPause")->text())
            .toStdString();
    }
    // Set by the test itself or by FiveEntriesIntoAViewer; ResetScript needs it set.
    TScriptItem* Script = nullptr;
};

TEST_F(RunMenuTest, SitsBetweenEditAndAddWithRunPauseAndStep) {
    QStringList menus;
    for (QAction* menu : Win->menuBar()->actions())
        menus << menu->text();
    const int edit = static_cast<int>(menus.indexOf(QStringLiteral("&Edit")));
    // value() gives an empty string beyond the end of the list, so a missing menu fails the
    // comparison and does not stop the program.
    EXPECT_EQ(menus.value(edit + 1).toStdString(), "&Run");
    EXPECT_EQ(menus.value(edit + 2).toStdString(), "&Add");
    // Compares the action objects themselves. The menus share them, so a caption or an enabled
    // state changed during a run shows in each menu that holds the action.
    EXPECT_EQ(Win->Menu("mmRun")->actions(),
              (QList<QAction*>{Win->Action("aRun"), Win->Action("aPause"), Win->Action("aStep")}));
    // The same Run as in the File menu and the workspace's.
    EXPECT_TRUE(Win->Menu("mmFile")->actions().contains(Win->Action("aRun")));
    EXPECT_TRUE(Win->Menu("PopupMenu1")->actions().contains(Win->Action("aRun")));
    EXPECT_EQ(Win->Action("aRun")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(Win->Action("aPause")->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(Win->Action("aStep")->shortcut(), QKeySequence(Qt::Key_F8));
    // Nothing to pause while idle.
    EXPECT_FALSE(Win->Action("aPause")->isEnabled());
    // Step stays enabled while idle because it can start a run, which then pauses after its first
    // pass.
    EXPECT_TRUE(Win->Action("aStep")->isEnabled());
}

TEST_F(RunMenuTest, StepFromIdlePausesAfterTheFirstPassAndAgainAfterEachStep) {
    TViewerItem* viewer = FiveEntriesIntoAViewer();
    std::vector<std::string> paused;
    // The first action arms the second before it sends F8. F6 from the second pause resumes, and
    // the run goes through the remaining three entries without stopping.
    WhenPaused([&] {
        paused.push_back(Status() + " | " + Shown(viewer));
        WhenPaused([&] {
            paused.push_back(Status() + " | " + Shown(viewer));
            QTest::keyClick(Win.get(), Qt::Key_F6);
        });
        QTest::keyClick(Win.get(), Qt::Key_F8);
    });
    QTest::keyClick(Win.get(), Qt::Key_F8);
    EXPECT_EQ(paused, (std::vector<std::string>{"1 pass | Paused | Stop | Resume | a",
                                                "2 passes | Paused | Stop | Resume | ab"}));
    // Resumed, the run ends as one never paused.
    EXPECT_EQ(Shown(viewer), "abcde");
    EXPECT_EQ(Win->StatusText(TStatusPanel::Passes).toStdString(), "5 passes");
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "Done");
    EXPECT_EQ(Win->Action("aRun")->text().toStdString(), "Run");
    EXPECT_EQ(Win->Action("aPause")->text().toStdString(), "Pause");
    EXPECT_FALSE(Win->Action("aPause")->isEnabled());
    // Rewound and run again without Step, the script must not pause. The viewer has to show
    // "abcde" once and the count has to be 5 again, so neither carries over from the run before.
    ResetScript();
    Win->Action("aRun")->trigger();
    EXPECT_EQ(Shown(viewer), "abcde");
    EXPECT_EQ(Win->StatusText(TStatusPanel::Passes).toStdString(), "5 passes");
}

TEST_F(RunMenuTest, CountsAccessibleNameHoldsTheTotalAtAPauseAndAtTheEnd) {
    Script = static_cast<TScriptItem*>(Add("script", 0, 0));
    auto* count = static_cast<TCountItem*>(Add("count", 300, 0));
    // Linked from the input's side here, while FiveEntriesIntoAViewer links from the output's.
    count->lpInput->LinkTo(Script->Output);
    ResetScript();
    QLabel* total = qobject_cast<TCountFrame*>(FrameOf(count))->txtTotal;
    EXPECT_EQ(total->accessibleName().toStdString(), "Total");
    std::string paused;
    WhenPaused([&] {
        paused = total->accessibleName().toStdString();
        QTest::keyClick(Win.get(), Qt::Key_F6);
    });
    QTest::keyClick(Win.get(), Qt::Key_F8);
    // One entry has arrived at the first pause. The name is read inside the pause, as the label
    // has moved on to 5 by the time the step returns.
    EXPECT_EQ(paused, "Total: 1");
    EXPECT_EQ(total->accessibleName().toStdString(), "Total: 5");
}

TEST_F(RunMenuTest, PauseWhileRunningKeepsThePassCountAndResumeEndsTheRun) {
    TViewerItem* viewer = FiveEntriesIntoAViewer();
    auto* hook = static_cast<THookItem*>(Add("hook", 0, 300));
    hook->PassesWanted = 3;
    // Pause asked for in the third pass: the run stands still after it.
    hook->OnPass = [&] {
        // Passes still counts the finished ones at this point, so 2 means the third pass is under
        // way. That pass is completed before the run stands still, hence "3 passes" and "abc".
        if (hook->Passes == 2) Win->Action("aPause")->trigger();
    };
    std::string paused;
    WhenPaused([&] {
        paused = Status() + " | " + Shown(viewer);
        // The same action resumes when it is triggered at a pause.
        Win->Action("aPause")->trigger();
    });
    Win->Action("aRun")->trigger();
    EXPECT_EQ(paused, "3 passes | Paused | Stop | Resume | abc");
    EXPECT_EQ(Shown(viewer), "abcde");
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "Done");
}

// A pattern that backtracks at every position of a long text makes one pass last half a minute;
// the window still handles its messages, and Stop ends the run in the middle of that pass.
TEST_F(RunMenuTest, StopDuringALongPassEndsTheRunThere) {
    ASSERT_TRUE(Win->OpenFile(FIXTURES_DIR "/replace-backtracking.stw"));
    bool stoppedDuringTheRun = false;
    QTimer::singleShot(200, Win.get(), [&] {
        // Noted before the trigger, because the same action starts a run when none is going.
        // Without this flag a run that had ended before the 200 milliseconds were over could not
        // be told from one that was stopped.
        stoppedDuringTheRun = Structure().Engine().Running;
        Win->Action("aRun")->trigger();
    });
    Win->Action("aRun")->trigger();
    EXPECT_TRUE(stoppedDuringTheRun);
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "Aborted by user");
    // The pass broken off is not counted and its text does not reach the viewer, the third item of
    // the loaded file.
    EXPECT_EQ(Win->StatusText(TStatusPanel::Passes).toStdString(), "0 passes");
    EXPECT_EQ(Shown(Structure().Items[2]), "");
}

TEST_F(RunMenuTest, StopFromAPauseEndsTheRun) {
    TViewerItem* viewer = FiveEntriesIntoAViewer();
    // Ctrl+R belongs to the Run action, which acts as Stop while a run is paused. The finished
    // pass stays counted and its "a" stays in the viewer.
    WhenPaused([&] { QTest::keyClick(Win.get(), Qt::Key_R, Qt::ControlModifier); });
    Win->Action("aStep")->trigger();
    EXPECT_EQ(Win->StatusText(TStatusPanel::Passes).toStdString(), "1 pass");
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "Aborted by user");
    EXPECT_EQ(Shown(viewer), "a");
    EXPECT_EQ(Win->Action("aRun")->text().toStdString(), "Run");
    EXPECT_FALSE(Structure().Engine().Running || Structure().Engine().Paused);
}

TEST_F(RunMenuTest, DuringAPauseValuesCanBeEditedButTheStructureCannot) {
    FiveEntriesIntoAViewer();
    TBaseItem* constant = Add("const", 0, 400);
    auto* memo = qobject_cast<TConstantFrame*>(FrameOf(constant))->txtDisplay;
    size_t items = 0;
    WhenPaused([&] {
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("typed"));
        Win->Action("aEditSelectAll")->trigger();
        Win->Editor().AddItem(*Structure().Registry().FindByName("viewer"), TPoint{});
        // Counted while still paused: the script, the viewer and the constant make three, so the
        // viewer asked for was not added. Select All and the attempt to add give a single warning
        // between them.
        items = Structure().Items.size();
        Win->Action("aPause")->trigger();
    });
    Win->Action("aStep")->trigger();
    EXPECT_EQ(static_cast<TConstantItem*>(constant)->Text(), "typed");
    EXPECT_EQ(items, 3u);
    EXPECT_EQ(Asker->Warnings, std::vector<std::string>{"Expression is still running, please stop first."});
}

TEST_F(RunMenuTest, AReadingItemShowsHowFarItHasReadAndTheStatusBarTheLargest) {
    TTempFolder folder;
    std::string lines;
    // Ten lines of 99 letters and a line end make 1000 bytes, so each pass reads 100 bytes, a
    // tenth of the file.
    for (int i = 0; i < 10; ++i)
        lines += std::string(99, 'a' + i) + "\n";
    auto* reader = static_cast<TFileStreamItem*>(Add("largefile", 0, 0));
    TBaseItem* viewer = Add("viewer", 300, 0);
    reader->SetPath(folder.Write("lines.txt", lines));
    reader->lpOutput->LinkTo(viewer->Ports()[0].get());
    TReadProgressView* view = Win->ReadProgress();
    QProgressBar* bar = view->Bar();
    EXPECT_FALSE(view->isVisible());
    std::vector<std::string> shown;
    // Has to be called at a pause, as the bar is hidden again once the run is over.
    auto look = [&] {
        shown.push_back(FrameOf(reader)->TitleText().toStdString() + " | " + bar->text().toStdString() +
                        " | " + std::to_string(bar->value()) + " | " + view->toolTip().toStdString());
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(view->Text()->isVisible());
    };
    WhenPaused([&] {
        look();
        WhenPaused([&] {
            look();
            Win->Action("aPause")->trigger();
        });
        Win->Action("aStep")->trigger();
    });
    Win->Action("aStep")->trigger();
    ASSERT_EQ(shown.size(), 2u);
    // Only the part before the first comma is compared, because what follows depends on how fast
    // the run went.
    EXPECT_EQ(shown[0].substr(0, shown[0].find(',')),
              " Large File - 10% read | 100 bytes of 1000 bytes (10%)");
    EXPECT_EQ(shown[1].substr(0, shown[1].find(',')),
              " Large File - 20% read | 200 bytes of 1000 bytes (20%)");
    // The bar counts in thousandths, so 20% is 200. The tooltip numbers items from 1.
    EXPECT_NE(shown[1].find(" s left | 200 | item 1 (largefile)"), std::string::npos) << shown[1];
    // The figures belong to the run.
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(FrameOf(reader)->TitleText().toStdString(), " Large File");
}

TEST_F(RunMenuTest, AStreamShowsItsFigureWithoutABar) {
    TReadProgressView* view = Win->ReadProgress();
    // The figure is made from bytes read, whether the total is known, the total, and the seconds
    // passed. 3 MiB in 2 seconds gives 1.50 MiB/s; with no total there is no share to draw, so
    // text takes the bar's place.
    TReadFigure stream = ReadFigureOf({3 << 20, false, 0}, 2);
    view->ShowFigure(QStringLiteral("item 1 (largefile)"), stream);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->Bar()->isVisible());
    EXPECT_EQ(view->Text()->text().toStdString(), "3.00 MiB read, 1.50 MiB/s");
    view->ShowFigure(QStringLiteral("item 1 (largefile)"), ReadFigureOf({1 << 20, true, 4 << 20}, 2));
    EXPECT_TRUE(view->Bar()->isVisible());
    EXPECT_FALSE(view->Text()->isVisible());
    // 1 MiB of 4 MiB is a quarter, 250 of the bar's 1000.
    EXPECT_EQ(view->Bar()->value(), 250);
    view->Clear();
    EXPECT_FALSE(view->isVisible());
}

} // namespace
