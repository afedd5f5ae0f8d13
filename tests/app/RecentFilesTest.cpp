// The recent files of the File menu: what the store keeps, what the entries show, and what a
// click on one opens. The store is the test home's.
#include "RecentFiles.h"
#include "AppTestSupport.h"
#include "TempFolder.h"

#include <QFile>
#include <QSettings>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

namespace {

// Holds exactly one item, so a test that opens such a file in an empty window can expect an item
// count of 1.
const char* const StructureText = "<swData version=\"1.0\"><item class=\"const\" left=\"10\" top=\"20\" "
                                  "width=\"211\" height=\"194\"/></swData>";

class RecentFilesTest : public WindowTest {
protected:
    // A structure file of the test's folder, with one item.
    QString File(const std::string& name) {
        return QFile::decodeName(Folder.Write(name, StructureText).c_str());
    }
    // Stores the list (none for a missing value) and starts the window anew.
    void StartWith(const std::vector<std::optional<QString>>& files) {
        // Cleared first, because a missing value writes nothing and would leave an older entry in
        // its place.
        ClearSettingsStore();
        std::unique_ptr<QSettings> store = OpenSettingsStore();
        // Keys count from 1, so files[0] becomes RecentFile1. An empty QString is stored as an
        // empty value, while nullopt leaves its key out.
        for (size_t n = 0; n < files.size(); ++n)
            if (files[n]) store->setValue(QStringLiteral("RecentFile%1").arg(n + 1), *files[n]);
        // Destroying QSettings writes out what is pending, so it has to go before the window
        // starts and reads the list.
        store.reset();
        StartWindow();
    }
    std::vector<QString> StoredList() {
        std::vector<QString> files;
        // Gaps are dropped here, so the result tells the order of the files but not the numbers of
        // their entries; Shown keeps the numbers.
        for (const auto& file : StoredRecentFiles())
            if (file) files.push_back(*file);
        return files;
    }
    // The captions of the entries that show, "-" for a hidden one.
    QStringList Shown() {
        QStringList captions;
        for (int n = 1; n <= RecentFileCount; ++n) {
            const QAction* entry = Win->Action(("miRecentFile" + std::to_string(n)).c_str());
            captions << (entry->isVisible() ? entry->text() : QStringLiteral("-"));
        }
        return captions;
    }
    // Ampersands in the path are not doubled here, so this suits only files without one; the
    // ampersand test builds its caption itself.
    QString Caption(int number, const QString& file) { return QStringLiteral("&%1 ").arg(number) + file; }
    void Open(const QString& file) {
        Asker->OpenNames = {file};
        Win->Action("aOpen")->trigger();
    }

    TTempFolder Folder;
};

TEST_F(RecentFilesTest, AFirstStartShowsNoEntry) {
    EXPECT_EQ(Shown().join(QLatin1Char('|')).toStdString(), "-|-|-|-");
}

TEST_F(RecentFilesTest, AFifthFileTakesTheFrontAndTheOldestGoes) {
    const QString p = File("P.stw"), q = File("Q.stw"), r = File("R.stw"), s = File("S.stw"),
                  t = File("T.stw");
    StartWith({p, q, r, s});
    EXPECT_EQ(Shown(), (QStringList{Caption(1, p), Caption(2, q), Caption(3, r), Caption(4, s)}));
    // T takes entry 1, P, Q and R each move down by one, and S falls off the end.
    Open(t);
    EXPECT_EQ(StoredList(), (std::vector<QString>{t, p, q, r}));
    EXPECT_FALSE(OpenSettingsStore()->contains(QStringLiteral("RecentFile5")));
    EXPECT_EQ(Shown(), (QStringList{Caption(1, t), Caption(2, p), Caption(3, q), Caption(4, r)}));
}

TEST_F(RecentFilesTest, ReopeningAnEntryMovesItToTheFrontAtOnce) {
    const QString p = File("P.stw"), q = File("Q.stw"), r = File("R.stw"), t = File("T.stw");
    StartWith({t, p, q, r});
    // Entry 4 is R, which is already listed: it moves to the front, T, P and Q each move down by
    // one, and no file drops out.
    Win->Action("miRecentFile4")->trigger();
    EXPECT_EQ(Win->FileName(), r.toStdString());
    EXPECT_EQ(Structure().Items.size(), 1u);
    EXPECT_EQ(StoredList(), (std::vector<QString>{r, t, p, q}));
    EXPECT_EQ(Shown(), (QStringList{Caption(1, r), Caption(2, t), Caption(3, p), Caption(4, q)}));
}

TEST_F(RecentFilesTest, AnEmptyOrMissingValueKeepsItsEntryHidden) {
    const QString p = File("P.stw"), q = File("Q.stw");
    // Entry 2 is stored empty and entry 3 not at all. Q must keep number 4, the number of its key
    // in the store, and not close up to 2.
    StartWith({p, QString(), std::nullopt, q});
    EXPECT_EQ(Shown(), (QStringList{Caption(1, p), QStringLiteral("-"), QStringLiteral("-"), Caption(4, q)}));
}

TEST_F(RecentFilesTest, APathWithAnAmpersandShowsItAndOpensTheRightFile) {
    const QString file = File("R&D, notes.stw");
    StartWith({file});
    // A single ampersand in an action's text marks a shortcut letter, so the caption doubles it.
    // The file opened must still be the path with the single one.
    QString shown = file;
    shown.replace(QStringLiteral("&"), QStringLiteral("&&"));
    EXPECT_EQ(Win->Action("miRecentFile1")->text(), QStringLiteral("&1 ") + shown);
    Win->Action("miRecentFile1")->trigger();
    EXPECT_EQ(Win->FileName(), file.toStdString());
    EXPECT_EQ(Structure().Items.size(), 1u);
    EXPECT_TRUE(Asker->Errors.empty());
}

TEST_F(RecentFilesTest, NamesThatDifferOnlyInLetterCaseAreTwoFiles) {
    const QString upper = File("X.stw"), lower = File("x.stw");
    // The list goes from X to x, X and then to X, x: the third opening moves the exact match and
    // leaves the other name in the list.
    Open(upper);
    Open(lower);
    Open(upper);
    EXPECT_EQ(StoredList(), (std::vector<QString>{upper, lower}));
}

TEST_F(RecentFilesTest, EveryNewFileNameIsAddedButNewIsNot) {
    const QString saved = QString::fromStdString(Folder.File("saved.stw"));
    Add("const", 0, 0);
    Asker->SaveNames = {saved};
    Win->Action("aSaveAs")->trigger();
    Win->OpenDropped({QUrl::fromLocalFile(File("dropped.stw"))});
    Win->Action("aNew")->trigger();
    EXPECT_EQ(StoredList(), (std::vector<QString>{File("dropped.stw"), saved}));
    Win->HandleCommandLine({File("argument.stw")});
    EXPECT_EQ(StoredList().front(), File("argument.stw"));
}

TEST_F(RecentFilesTest, AClickAsksAboutUnsavedChangesFirst) {
    const QString file = File("P.stw");
    StartWith({file});
    Add("probe", 0, 0);
    Asker->YesNoCancel = {TAsker::TAnswer::Cancel};
    Win->Action("miRecentFile1")->trigger();
    EXPECT_TRUE(Win->FileName().empty());
    EXPECT_EQ(Asker->Questions, std::vector<std::string>{"Do you want to save changes first?"});
}

TEST_F(RecentFilesTest, AClickDuringARunGivesTheRunningWarningAndOpensNothing) {
    const QString file = File("P.stw");
    StartWith({file});
    Add("waiting", 0, 0);
    // Set up before the run, as the trigger below returns only when the run has ended; the timer
    // fires while the run handles events. The click is refused, then the second aRun ends the run.
    QTimer::singleShot(0, Win.get(), [this] {
        Win->Action("miRecentFile1")->trigger();
        Win->Action("aRun")->trigger();
    });
    Win->Action("aRun")->trigger();
    EXPECT_EQ(Asker->Warnings, std::vector<std::string>{"Expression is still running, please stop first."});
    EXPECT_TRUE(Win->FileName().empty());
    EXPECT_EQ(Structure().Items.size(), 1u);
}

TEST(RecentFileList, KeepsFourMostRecentFirstAndComparesNamesExactly) {
    const QStringList pqrs{QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R"),
                           QStringLiteral("S")};
    EXPECT_EQ(WithRecentFile(pqrs, QStringLiteral("T")).join(QString()).toStdString(), "TPQR");
    EXPECT_EQ(WithRecentFile(pqrs, QStringLiteral("R")).join(QString()).toStdString(), "RPQS");
    // r is not R, so it counts as new and pushes out S, whereas the listed R above only changed
    // its place.
    EXPECT_EQ(WithRecentFile(pqrs, QStringLiteral("r")).join(QString()).toStdString(), "rPQR");
    EXPECT_EQ(WithRecentFile({}, QStringLiteral("P")).join(QString()).toStdString(), "P");
    EXPECT_EQ(RecentFileCaption(2, QStringLiteral("/a&b/&c")).toStdString(), "&2 /a&&b/&&c");
}

} // namespace
