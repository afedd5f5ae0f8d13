// The Help menu and the help window: the page of the focused item's kind at F1, of the item under
// a right click on its title, the index with its search, the keyboard shortcuts made from the
// actions, About; and File > Examples, which opens a copy of a shipped example.
#include "AppTestSupport.h"
#include "ExampleCommands.h"
#include "ExampleFolders.h"
#include "HelpCommands.h"
#include "HelpWindow.h"
#include "items/Viewer.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>

#include <cstdlib>

namespace {

// The path keeps its "/../../" as it stands, because the test of the search folders compares this
// very string with the first folder returned.
const QString ShippedExamples = QStringLiteral(FIXTURES_DIR "/../../examples");

// Reads the help window and the menus back as plain string lists, so that one comparison checks
// both the content and the order.
class HelpTest : public WindowTest {
protected:
    THelpWindow& HelpWindow() { return Win->Help().Window(); }
    // Counts the rows the list holds, hidden ones too, so the search test passes only if a search
    // takes the other rows out of the list.
    QStringList IndexTitles() {
        QStringList titles;
        for (int row = 0; row < HelpWindow().Index()->count(); ++row)
            titles << HelpWindow().Index()->item(row)->text();
        return titles;
    }
    // Separators are left out and the accelerator mark is removed, so "&Examples" reads as
    // "Examples" and a test does not depend on which letter is the accelerator.
    QStringList MenuCaptions(const char* menu) {
        QStringList captions;
        for (const QAction* action : Win->Menu(menu)->actions())
            if (!action->isSeparator()) captions << action->text().remove(QLatin1Char('&'));
        return captions;
    }
};

} // namespace

TEST_F(HelpTest, TheHelpMenuComesLastWithHelpShortcutsAndAbout) {
    EXPECT_EQ(Win->menuBar()->actions().last()->menu(), Win->Menu("mmHelp"));
    EXPECT_EQ(MenuCaptions("mmHelp"),
              QStringList({QStringLiteral("Strandwise Help"), QStringLiteral("Keyboard shortcuts"),
                           QStringLiteral("About Strandwise")}));
    // The shortcut is looked for among all those of the action, so a second key for help would not
    // break this.
    EXPECT_TRUE(Win->Action("aHelp")->shortcuts().contains(QKeySequence(Qt::Key_F1)));
}

TEST_F(HelpTest, F1OnAControlOrTheTitleOfAnItemOpensItsKindsPage) {
    TBaseItem* select = Add("select", 10, 10);
    TBaseItem* limit = Add("limit", 300, 10);
    QApplication::processEvents();
    // The focus goes to a control inside the item, not to its frame or title, so the command has
    // to find the item from the widget that holds the focus.
    FrameOf(select)->findChild<QLineEdit*>()->setFocus();
    Win->Action("aHelp")->trigger();
    EXPECT_TRUE(HelpWindow().isVisible());
    EXPECT_EQ(HelpWindow().CurrentPage(), QStringLiteral("select.md"));
    EXPECT_TRUE(HelpWindow().Browser()->toPlainText().startsWith(QStringLiteral("Select")));
    // The help window is already open at this point, so the second trigger also shows that an open
    // window changes its page.
    Title(limit)->setFocus();
    Win->Action("aHelp")->trigger();
    EXPECT_EQ(HelpWindow().CurrentPage(), QStringLiteral("limit.md"));
    EXPECT_TRUE(HelpWindow().Browser()->toPlainText().contains(QStringLiteral("never ends")));
}

TEST_F(HelpTest, F1WithNoItemFocusedOpensTheOverviewWhichLinksEveryKindsPage) {
    // With the focus on the workspace itself there is no item to take a kind from, which is the
    // case that falls back to the overview.
    Space().setFocus();
    Win->Action("aHelp")->trigger();
    EXPECT_EQ(HelpWindow().CurrentPage(), QStringLiteral("overview"));
    // Goes through the whole registry instead of a fixed list, so a newly registered kind without
    // a page or an index row fails here. The index shows the kind's caption, while the page is
    // named after the kind, as "limit" gives "limit.md".
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : StandardRegistry().Category(category)) {
            EXPECT_TRUE(IndexTitles().contains(QString::fromStdString(kind.Caption))) << kind.Name;
            // A link in the overview opens the kind's page.
            HelpWindow().Browser()->anchorClicked(QUrl(QString::fromStdString(kind.Name + ".md")));
            EXPECT_EQ(HelpWindow().CurrentPage().toStdString(), kind.Name + ".md");
        }
}

TEST_F(HelpTest, HelpInTheMenuOverAnItemsTitleOpensItsKindsPage) {
    TBaseItem* invert = Add("invert", 10, 10);
    QApplication::processEvents();
    // The press alone has to select the item and show the menu, and the call returns with the menu
    // still up, so the menu must not block while it is open.
    SendMouse(Title(invert), QEvent::MouseButtonPress, QPoint(20, 5), Qt::RightButton, Qt::RightButton);
    QMenu* menu = Win->findChild<QMenu*>(QStringLiteral("PopupItemMenu"));
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(Space().IsSelected(invert));
    // The action is triggered directly, not by a click in the menu, so the menu does not close by
    // itself and is hidden by hand.
    Win->findChild<QAction*>(QStringLiteral("mpHelp"))->trigger();
    menu->hide();
    EXPECT_EQ(HelpWindow().CurrentPage(), QStringLiteral("invert.md"));
}

TEST_F(HelpTest, TheSearchKeepsThePagesThatHoldEveryWord) {
    Win->Help().ShowPage(QStringLiteral("overview"));
    // Two words, so a page that holds just one of them has to drop out of the index.
    HelpWindow().SearchField()->setText(QStringLiteral("count TOKEN"));
    // The whole list is compared, so the order counts as well: Repeat stands before Limit.
    EXPECT_EQ(IndexTitles(), QStringList({QStringLiteral("Repeat"), QStringLiteral("Limit")}));
    EXPECT_TRUE(HelpWindow().Browser()->textCursor().hasSelection()) << "the first place found is marked";
    HelpWindow().SearchField()->clear();
    // Emptying the field brings the index back. The count is a lower bound, so that added pages do
    // not break the test.
    EXPECT_GT(IndexTitles().size(), 27);
}

// What a page tells the user to do with its example: copy the structure as plain text and paste it.
TEST_F(HelpTest, APagesExamplePastedAsPlainTextRunsToWhatThePageShows) {
    Win->Help().ShowPage(QStringLiteral("invert.md"));
    const QString page = ResourceText(QStringLiteral(":/help/items/invert.md"));
    // The 7 skips the opening fence: three backticks, "xml" and the line end. The page must have
    // an xml block with a text block after it, since the search for the second one starts where
    // the first one's content does.
    const qsizetype xml = page.indexOf(QStringLiteral("```xml\n")) + 7;
    const QString structure = page.mid(xml, page.indexOf(QStringLiteral("```"), xml) - xml);
    const qsizetype text = page.indexOf(QStringLiteral("```text\n"), xml) + 8;
    // The cut ends right before the closing fence, so the line end of the last line belongs to the
    // expected text and the viewer must show it too.
    const QString shown = page.mid(text, page.indexOf(QStringLiteral("```"), text) - text);
    QApplication::clipboard()->setText(structure);
    Win->Action("aEditPaste")->trigger();
    // Stops here on any other count, because the viewer is taken below as the fourth item with an
    // unchecked cast. The example on the page therefore has to keep its viewer in that place.
    ASSERT_EQ(Structure().Items.size(), 4u);
    Win->Action("aRun")->trigger();
    EXPECT_EQ(QString::fromStdString(static_cast<TViewerItem*>(Structure().Items[3])->Text()), shown);
}

TEST_F(HelpTest, TheShortcutsPageListsTheKeysOfTheActions) {
    Win->Action("aShortcuts")->trigger();
    EXPECT_EQ(HelpWindow().CurrentPage(), QStringLiteral("shortcuts"));
    const QString page = HelpWindow().Browser()->toPlainText();
    for (const char* name : {"aRun", "aHelp", "aPause", "aStep"}) {
        // The key is written in the platform's own notation, which is the form the page has to use
        // too.
        const QAction* action = Win->Action(name);
        EXPECT_TRUE(page.contains(action->shortcut().toString(QKeySequence::NativeText))) << name;
    }
    EXPECT_TRUE(page.contains(QStringLiteral("Strandwise Help")));
}

TEST_F(HelpTest, AboutTellsTheVersionAndTheLicence) {
    Win->Action("aAbout")->trigger();
    // Has to hold before the first explanation is read below.
    ASSERT_EQ(Asker->Explained.size(), 1u);
    EXPECT_NE(Asker->Explained[0].Text.find("Strandwise " STRANDWISE_VERSION), std::string::npos);
    EXPECT_NE(Asker->Explained[0].Text.find("MIT License"), std::string::npos);
    // Searching backwards from position 0 can match at the very start only, so this checks that
    // the detail begins with the licence's heading, not merely that it holds it.
    EXPECT_EQ(Asker->Explained[0].Detail.rfind("MIT License\n", 0), 0u) << Asker->Explained[0].Detail;
}

// Opening an example changes the working directory, and the examples folder is named in the
// environment. Both belong to the whole process, so they are set up and put back around each test.
class ExamplesTest : public HelpTest {
protected:
    void SetUp() override {
        // Set before the base class's set-up, so that whatever is built there already sees the
        // folder.
        setenv("STRANDWISE_EXAMPLES", ShippedExamples.toLocal8Bit().constData(), 1);
        HelpTest::SetUp();
        // A copy left by an earlier test would make opening the example ask a question, so each
        // test starts without one.
        QDir(QDir::homePath() + QStringLiteral("/Strandwise examples")).removeRecursively();
        FFormerFolder = QDir::currentPath();
    }
    void TearDown() override {
        QDir::setCurrent(FFormerFolder);
        unsetenv("STRANDWISE_EXAMPLES");
        HelpTest::TearDown();
    }
    TExample LogFilter() {
        for (const TExample& example : FindExamples())
            if (example.Name == QStringLiteral("log-filter")) return example;
        ADD_FAILURE() << "no log-filter example";
        return {};
    }
    // The submenu is not really opened here, so its signal is sent by hand to let anything that
    // fills the menu at that moment run first. The result is null when there is no such entry;
    // "log-filter" is looked up as "miExample_log-filter".
    QAction* Entry(const char* name) {
        Win->Menu("mmExamples")->aboutToShow();
        return Win->findChild<QAction*>(QStringLiteral("miExample_") + QString::fromLatin1(name));
    }
    QString Copy() { return QDir::homePath() + QStringLiteral("/Strandwise examples/log-filter"); }

private:
    QString FFormerFolder;
};

TEST_F(ExamplesTest, TheFileMenuListsTheShippedExamples) {
    EXPECT_TRUE(MenuCaptions("mmFile").contains(QStringLiteral("Examples")));
    ASSERT_NE(Entry("log-filter"), nullptr);
    EXPECT_EQ(Entry("log-filter")->text(), QStringLiteral("Log filter"));
    EXPECT_GE(FindExamples().size(), 12);
}

TEST_F(ExamplesTest, TheFolderNamedInTheEnvironmentComesFirstThenTheSourceTreeThenTheInstalledOnes) {
    const QStringList folders = ExampleSearchFolders();
    // The first two places are fixed and read by index below; the installed folder may stand
    // anywhere in the list.
    ASSERT_GE(folders.size(), 3);
    EXPECT_EQ(folders[0], ShippedExamples);
    EXPECT_EQ(folders[1], QStringLiteral(STRANDWISE_SOURCE_DIR "/examples"));
    EXPECT_TRUE(folders.contains(QStringLiteral("/usr/share/strandwise/examples")));
}

TEST_F(ExamplesTest, ChoosingOneOpensACopyInItsFolderThatTheRunReadsFrom) {
    Entry("log-filter")->trigger();
    EXPECT_EQ(QString::fromStdString(Win->FileName()), Copy() + QStringLiteral("/log-filter.stw"));
    EXPECT_TRUE(QFile::exists(Copy() + QStringLiteral("/server.log")));
    // The current path is reported with symbolic links resolved, so the expected one is resolved
    // too; a home folder behind a link would otherwise differ.
    EXPECT_EQ(QDir::currentPath(), QDir(Copy()).canonicalPath());
    Win->Action("aRun")->trigger();
    EXPECT_EQ(Win->LastRun().Outcome, TRunOutcome::Done);
    EXPECT_TRUE(Asker->Errors.empty());
    // No copy existed before, so there was nothing to ask about.
    EXPECT_TRUE(Asker->Questions.empty());
}

TEST_F(ExamplesTest, ACopyThereAlreadyIsKeptOrReplacedAsTheUserSays) {
    // This file exists in the copy only, so whether it is still there tells a kept copy from a
    // replaced one.
    const QString mark = Copy() + QStringLiteral("/mine.txt");
    ASSERT_TRUE(Entry("log-filter") != nullptr);
    Entry("log-filter")->trigger();
    // Creates an empty file, which is closed as the temporary object goes.
    QFile(mark).open(QIODevice::WriteOnly);
    Asker->YesNoCancel = {TAsker::TAnswer::No};
    Entry("log-filter")->trigger();
    // One question after two openings: the first found no copy and did not ask.
    EXPECT_EQ(Asker->Questions.size(), 1u);
    EXPECT_TRUE(QFile::exists(mark)) << "No opens the copy as it is";
    Asker->YesNoCancel = {TAsker::TAnswer::Cancel};
    // Starts a new structure first, to empty the file name. With the name of the copy opened
    // before still there, a cancelled opening would look like a successful one.
    Win->Action("aNew")->trigger();
    Entry("log-filter")->trigger();
    EXPECT_EQ(Win->FileName(), "") << "Cancel opens nothing";
    Asker->YesNoCancel = {TAsker::TAnswer::Yes};
    Entry("log-filter")->trigger();
    EXPECT_FALSE(QFile::exists(mark)) << "Yes replaces the copy with the shipped example";
    EXPECT_TRUE(QFile::exists(Copy() + QStringLiteral("/log-filter.stw")));
    // Replacing the copy must leave the shipped folder as it was: its structure is still there,
    // and the user's file was not carried over.
    EXPECT_TRUE(QFile::exists(ShippedExamples + QStringLiteral("/log-filter/log-filter.stw")));
    EXPECT_FALSE(QFile::exists(ShippedExamples + QStringLiteral("/log-filter/mine.txt")));
}
