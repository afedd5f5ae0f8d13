// One item of every kind, every control of its panel given a value other than its default through
// the control itself, saved and loaded again: every control shows its value again. A control bound
// to the wrong setting shows something else after the load.
#include "AppTestSupport.h"
#include "TextMemo.h"
#include "items/ItemClasses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <map>

namespace {

// What a control shows, as text.
std::string Shown(QWidget* control) {
    // Tries each control class in turn and gives its state as one string. Two readings of the same
    // control are only compared for equality, so the form of the text matters less than that
    // different states give different strings.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText().toStdString();
    if (auto* box = qobject_cast<QCheckBox*>(control)) return box->isChecked() ? "checked" : "clear";
    if (auto* list = qobject_cast<QComboBox*>(control)) return std::to_string(list->currentIndex());
    if (auto* button = qobject_cast<QToolButton*>(control)) return button->isChecked() ? "down" : "up";
    // Every cell ends with a bar and a missing cell counts as empty, so a 2 by 2 grid with only
    // its first cell set to "a" gives "a||||". Text moved to another cell therefore gives another
    // string.
    if (auto* grid = qobject_cast<QTableWidget*>(control)) {
        std::string cells;
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                cells += (grid->item(row, column) ? grid->item(row, column)->text().toStdString() : "") + "|";
        return cells;
    }
    return "";
}

// Gives a control a value other than the one it shows, as a user would.
void Change(QWidget* control) {
    // Input goes through key presses and clicks where the control allows it, so the handlers that
    // carry a value into the item run as they do for a user.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QTest::keyClicks(edit, QStringLiteral("7"));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        QTest::keyClicks(memo, QStringLiteral("typed"));
        // The Return makes the text two lines long, so a line end goes through the file as well.
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("lines"));
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->click();
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        list->setFocus();
        // Down except on the last entry: with three entries and index 2, 2 + 1 < 3 fails and Up
        // selects index 1. A list of one entry cannot change and is reported by the test.
        QTest::keyClick(list, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
    } else if (auto* button = qobject_cast<QToolButton*>(control)) {
        if (button->isCheckable()) button->click();
    } else if (auto* grid = qobject_cast<QTableWidget*>(control)) {
        if (grid->rowCount() > 0 && grid->item(0, 0)) grid->item(0, 0)->setText(QStringLiteral("cell"));
    }
}

// Picks the controls that take part. AllShown and the editing loop both have to use it, or the two
// maps would hold controls that were never changed.
bool IsSetting(QWidget* control) {
    if (control->objectName().isEmpty() || !control->isEnabled() || !control->isVisibleTo(control->window()))
        return false;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return !memo->isReadOnly();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return !edit->isReadOnly();
    if (auto* button = qobject_cast<QToolButton*>(control)) return button->isCheckable();
    return qobject_cast<QCheckBox*>(control) || qobject_cast<QComboBox*>(control) ||
           qobject_cast<QTableWidget*>(control);
}

using TShown = std::map<std::string, std::string>; // "item index/control name" -> what it shows

// Keys look like "3 const/txtDisplay". The index keeps items apart, so the items must come back
// from the file in the same order. Two controls of one name within a frame would share an entry.
TShown AllShown(TMainWin& window) {
    TShown shown;
    const auto& items = window.Structure().Items;
    for (size_t i = 0; i < items.size(); ++i)
        for (QWidget* control : window.Workspace().FrameOf(items[i])->findChildren<QWidget*>())
            if (IsSetting(control))
                shown[std::to_string(i) + " " + items[i]->Kind()->Name + "/" +
                      control->objectName().toStdString()] = Shown(control);
    return shown;
}

TEST_F(WindowTest, EveryControlOfEveryKindKeepsItsValueThroughSaveAndLoad) {
    const TItemRegistry& standard = StandardRegistry();
    int left = 0;
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : standard.Category(category)) {
            Add(kind.Name.c_str(), left, 0);
            left += 260;
        }
    ASSERT_EQ(Structure().Items.size(), standard.Count());
    const TShown defaults = AllShown(*Win);
    for (TBaseItem* item : Structure().Items)
        for (QWidget* control : FrameOf(item)->findChildren<QWidget*>())
            if (IsSetting(control)) Change(control);
    // Read after all edits, as one edit may enable or disable another control. The at() below
    // throws for a control that was no setting before the edits.
    const TShown edited = AllShown(*Win);
    for (const auto& [control, value] : edited)
        EXPECT_NE(value, defaults.at(control)) << control << " kept its default";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("every-kind.stw"));
    // The answer given when the save asks for a file name.
    Asker->SaveNames = {path};
    Win->Action("aSave")->trigger();
    ASSERT_FALSE(Structure().Modified());
    // With the structure emptied, whatever shows after OpenFile comes from the file.
    Structure().ClearStructure();
    ASSERT_TRUE(Win->OpenFile(path.toStdString()));
    EXPECT_EQ(AllShown(*Win), edited);
}

} // namespace
