// The preferences: how the store's values read and are written, what the window applies at the
// start, and the settings dialog over a copy of them. The store is the test home's.
#include "Settings.h"
#include "AppTestSupport.h"
#include "SettingsWin.h"
#include "TestNames.h"
#include "framework/MemoryBudget.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// What the desktop background is expected to look like, and also a system colour number that has
// no look of its own.
const QColor DesktopBlue(58, 110, 165);

// Opens the store anew for each call, as do the two readers below, so a test does not hold on to a
// store object while the window or the dialog writes.
void Store(const char* name, const QVariant& value) {
    OpenSettingsStore()->setValue(QString::fromUtf8(name), value);
}

// Empty when the value is missing, which lets a test tell "never written" from a stored 0.
std::optional<quint32> Stored(const char* name) {
    return StoredInteger(*OpenSettingsStore(), QString::fromUtf8(name));
}

// The raw text of the file, for checking how a value is spelled there. A file that cannot be
// opened gives an empty string.
QString StoreFileText() {
    QFile file(OpenSettingsStore()->fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// --- the values as stored --------------------------------------------------------------------

struct TStoredCase {
    std::string Name;
    std::optional<QString> Color, Verify; // the stored texts; none for a missing value
    // What Load must make of the stored texts.
    quint32 WorkSpaceColor;
    bool VerifyDelete;
};

class StoredSettingsTest : public ::testing::TestWithParam<TStoredCase> {
protected:
    // Cleared before and after each case: a value left behind would make the cases for missing
    // values read it.
    void SetUp() override { ClearSettingsStore(); }
    void TearDown() override { ClearSettingsStore(); }
};

TEST_P(StoredSettingsTest, ReadAsTheyAreGiven) {
    const TStoredCase& c = GetParam();
    if (c.Color) Store("WorkSpaceColor", *c.Color);
    if (c.Verify) Store("VerifyDelete", *c.Verify);
    TSettings settings;
    // Both start values differ from the defaults, so a Load that skipped a missing value would
    // leave them standing and fail. A missing value has to give the default, not keep what was
    // there.
    settings.WorkSpaceColor = 0x123456;
    settings.VerifyDelete = false;
    settings.Load();
    EXPECT_EQ(settings.WorkSpaceColor, c.WorkSpaceColor);
    EXPECT_EQ(settings.VerifyDelete, c.VerifyDelete);
}

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// A colour is accepted as a signed or unsigned 32 bit number: -16777211 and 4278190085 are both
// 0xFF000005. 4294967296 is one more than fits and gives the default; cut to 32 bits it would have
// become 0. For the question only a stored 0 switches it off; 7, -1 and unreadable text all leave
// it on.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredSettingsTest,
    ::testing::Values(
        TStoredCase{"nothing stored", std::nullopt, std::nullopt, SystemColor::DesktopBackground, true},
        TStoredCase{"pure blue and no question", Text("16711680"), Text("0"), 0x00FF0000, false},
        TStoredCase{"a system colour unsigned", Text("4278190092"), Text("1"), SystemColor::AppWorkspace,
                    true},
        TStoredCase{"a system colour signed", Text("-16777211"), Text("1"), SystemColor::WindowBackground,
                    true},
        TStoredCase{"any other number asks", Text("0"), Text("7"), 0, true},
        TStoredCase{"a negative number asks", Text("0"), Text("-1"), 0, true},
        TStoredCase{"texts that are no numbers", Text("blue"), Text("no"), SystemColor::DesktopBackground,
                    true},
        TStoredCase{"beyond 32 bits", Text("4294967296"), Text("4294967296"), SystemColor::DesktopBackground,
                    true},
        TStoredCase{"the colour missing", std::nullopt, Text("0"), SystemColor::DesktopBackground, false},
        TStoredCase{"the question missing", Text("255"), std::nullopt, 0xFF, true}),
    TNamedCase());

TEST(SettingsStore, ColoursAreWrittenAsUnsignedDecimals) {
    ClearSettingsStore();
    TSettings settings;
    // A value with its top bit set, 0xFF000000, shows the difference: unsigned it is 4278190080,
    // signed it would be written as -16777216.
    settings.WorkSpaceColor = SystemColor::ScrollBar;
    settings.VerifyDelete = false;
    settings.Save();
    const QString text = StoreFileText();
    // The line end belongs to the check, so a longer number that begins with the same digits does
    // not match.
    EXPECT_TRUE(text.contains(QStringLiteral("WorkSpaceColor=4278190080\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VerifyDelete=0\n"))) << text.toStdString();
    // The file lives in the test home's configuration folder, never the user's.
    EXPECT_EQ(OpenSettingsStore()->fileName(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + Text("/Quorvane/SW.conf"));
    ClearSettingsStore();
}

struct TColorCase {
    std::string Name;
    quint32 Value;
    QColor Shown;
};

class ColorValueTest : public ::testing::TestWithParam<TColorCase> {};

TEST_P(ColorValueTest, ShowsItsColour) {
    EXPECT_EQ(ColorOfValue(GetParam().Value), GetParam().Shown);
}

// Called while the list of cases is built, not while a case runs, so the palette must stay the
// same in between for the comparison to hold.
QColor Role(QPalette::ColorRole role) {
    return QApplication::palette().color(QPalette::Active, role);
}

// With 0xFF in the top byte the low byte is the number of a system colour; a number without a look
// of its own, such as 7, falls back to the desktop's blue. Otherwise the lowest byte is red, then
// green, then blue: 0x00302010 has red 0x10, green 0x20 and blue 0x30.
INSTANTIATE_TEST_SUITE_P(
    Settings, ColorValueTest,
    ::testing::Values(TColorCase{"desktop background", 0xFF000001, DesktopBlue},
                      TColorCase{"application workspace", 0xFF00000C, Role(QPalette::Dark)},
                      TColorCase{"scrollbar", 0xFF000000, Role(QPalette::Midlight)},
                      TColorCase{"window background", 0xFF000005, Role(QPalette::Base)},
                      TColorCase{"another system colour", 0xFF000007, DesktopBlue},
                      TColorCase{"pure blue", 0x00FF0000, QColor(0, 0, 255)},
                      TColorCase{"red green blue", 0x00302010, QColor(0x10, 0x20, 0x30)}),
    TNamedCase());

TEST(SettingsStore, TheFourSystemColoursLookDifferent) {
    const QColor colors[] = {ColorOfValue(SystemColor::DesktopBackground),
                             ColorOfValue(SystemColor::AppWorkspace), ColorOfValue(SystemColor::ScrollBar),
                             ColorOfValue(SystemColor::WindowBackground)};
    // Compares each pair once, six in all. Two that looked alike could not be told apart in the
    // dialog's preview.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(colors[i], colors[j]) << i << " and " << j;
    // The way back from a colour to a value, with red in the lowest byte again.
    EXPECT_EQ(ValueOfColor(QColor(0x10, 0x20, 0x30)), 0x00302010u);
}

// --- the window and the dialog ---------------------------------------------------------------

class SettingsWindowTest : public WindowTest {
protected:
    TSettingsWin& Dialog() { return Win->SettingsDialog(); }
    // Finds a choice by its exact caption. The result is null when there is none and the tests use
    // it unchecked, so a changed caption has to be changed here too.
    QRadioButton* Choice(const char* caption) {
        for (auto* button : Dialog().rgWorkSpaceColor->findChildren<QRadioButton*>())
            if (button->text() == QString::fromUtf8(caption)) return button;
        return nullptr;
    }
    // Empty when no choice is checked.
    QString CheckedChoice() {
        for (auto* button : Dialog().rgWorkSpaceColor->findChildren<QRadioButton*>())
            if (button->isChecked()) return button->text();
        return QString();
    }
    QColor Preview() { return Dialog().panClrPreview->palette().color(QPalette::Window); }
    // Settings... from the File menu, and what the user does while the dialog shows; a dialog the
    // user leaves open is cancelled then.
    void InTheDialog(const std::function<void()>& act) {
        // The timer is set before the action is triggered, because the trigger returns only when
        // the dialog has closed. Checks placed after InTheDialog therefore see the state after Ok
        // or Cancel.
        QTimer::singleShot(0, &Dialog(), [this, act] {
            act();
            if (Dialog().isVisible()) Dialog().btnCancel->click();
        });
        Win->Action("aSettings")->trigger();
    }
};

TEST_F(SettingsWindowTest, AFirstStartShowsTheDesktopBackgroundAndAsksBeforeDeleting) {
    EXPECT_EQ(Space().Background(), DesktopBlue);
    EXPECT_TRUE(Win->Editor().VerifyDelete);
    InTheDialog([this] {
        EXPECT_EQ(Dialog().windowTitle().toStdString(), "Settings");
        EXPECT_EQ(CheckedChoice().toStdString(), "Desktop background");
        EXPECT_TRUE(Dialog().cbVerifDel->isChecked());
        EXPECT_EQ(Preview(), DesktopBlue);
        EXPECT_TRUE(Dialog().btnOk->isDefault());
    });
    // The default was shown but not written: opening and cancelling the dialog leaves the store
    // without a value.
    EXPECT_FALSE(Stored("WorkSpaceColor"));
}

TEST_F(SettingsWindowTest, TheDialogOffersTheFiveChoicesInOrder) {
    QStringList captions;
    // The order is that of the group's child buttons, so creating them in another order changes
    // this list.
    for (auto* button : Dialog().rgWorkSpaceColor->findChildren<QRadioButton*>())
        captions << button->text();
    EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(),
              "Desktop background|Application workspace|Scrollbar background|Window background|Custom...");
    // The designed size, wider only when this font needs it for the captions.
    EXPECT_EQ(Dialog().height(), 237);
    EXPECT_GE(Dialog().width(), 249);
    // Measured while the dialog shows, when the buttons have their final widths. A button narrower
    // than its size hint would cut its caption.
    InTheDialog([this] {
        for (auto* button : Dialog().rgWorkSpaceColor->findChildren<QRadioButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    });
    // QRect's right() is the last column inside the rectangle, so width - 9 leaves a margin of 8.
    EXPECT_EQ(Dialog().btnCancel->geometry().right(), Dialog().width() - 9);
    EXPECT_EQ(Dialog().cbVerifDel->text().toStdString(), "Ask verification on delete");
    EXPECT_EQ(Dialog().btnRegister->text().toStdString(), "Register Strandwise file type");
}

TEST_F(SettingsWindowTest, AStoredPureBlueOpensWithCustomAndABluePreviewAndNoColourDialog) {
    Store("WorkSpaceColor", 0x00FF0000u);
    // The window reads the store when it starts, so a value stored after the set-up needs a new
    // window.
    StartWindow();
    EXPECT_EQ(Space().Background(), QColor(0, 0, 255));
    InTheDialog([this] {
        EXPECT_EQ(CheckedChoice().toStdString(), "Custom...");
        EXPECT_EQ(Preview(), QColor(0, 0, 255));
    });
    // Opening the dialog checks Custom from the program; only a user's click on it may ask for a
    // colour.
    EXPECT_TRUE(Asker->ColorsShown.empty());
}

// The window starts with the application workspace's colour.
class StoredWorkspaceTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        // Stored between the two starts: the base set-up starts a window without it, and
        // StartWindow then replaces that window with one that reads it.
        Store("WorkSpaceColor", SystemColor::AppWorkspace);
        StartWindow();
    }
};

TEST_F(StoredWorkspaceTest, CustomCancelledThenOkStoresTheColourShownBefore) {
    const QColor workspace = ColorOfValue(SystemColor::AppWorkspace);
    InTheDialog([&] {
        // No colour is queued in Asker, so the colour question comes back cancelled. Custom stays
        // checked and the preview keeps the colour it had.
        Choice("Custom...")->click();
        EXPECT_EQ(CheckedChoice().toStdString(), "Custom...");
        EXPECT_EQ(Preview(), workspace);
        Dialog().btnOk->click();
    });
    ASSERT_EQ(Asker->ColorsShown.size(), 1u);
    EXPECT_EQ(Asker->ColorsShown[0], workspace);
    // The system colour's own value is stored again, not the red, green and blue it happens to
    // look like, so it still follows the system colour.
    EXPECT_EQ(Stored("WorkSpaceColor"), SystemColor::AppWorkspace);
    EXPECT_EQ(Space().Background(), workspace);
}

TEST_F(StoredWorkspaceTest, ACustomColourAppliesAtOnceAndIsNoChangeOfTheStructure) {
    Add("const", 0, 0);
    // Adding the item marked the structure as modified. Resetting the mark and noting the step
    // count here means that any later change must come from the settings.
    Structure().SetModified(false);
    const int steps = Win->Editor().StepCount();
    Asker->Colors = {QColor(0x10, 0x20, 0x30)};
    InTheDialog([this] {
        Choice("Custom...")->click();
        EXPECT_EQ(Preview(), QColor(0x10, 0x20, 0x30));
        // No answer is stored yet, so the box starts checked and this click clears it, which is
        // stored as 0.
        Dialog().cbVerifDel->click();
        Dialog().btnOk->click();
    });
    // Red 0x10, green 0x20 and blue 0x30 packed with red in the lowest byte.
    EXPECT_EQ(Stored("WorkSpaceColor"), 0x00302010u);
    EXPECT_EQ(Stored("VerifyDelete"), 0u);
    EXPECT_EQ(Space().Background(), QColor(0x10, 0x20, 0x30));
    EXPECT_FALSE(Win->Editor().VerifyDelete);
    EXPECT_FALSE(Structure().Modified());
    EXPECT_EQ(Win->Editor().StepCount(), steps);
    // Shown again, the dialog reads what was stored.
    InTheDialog([this] {
        EXPECT_EQ(CheckedChoice().toStdString(), "Custom...");
        EXPECT_FALSE(Dialog().cbVerifDel->isChecked());
    });
}

TEST_F(StoredWorkspaceTest, CancelStoresNothingAndTheWorkspaceKeepsItsColour) {
    const QColor workspace = ColorOfValue(SystemColor::AppWorkspace);
    InTheDialog([this] {
        Choice("Window background")->click();
        // The preview follows the choice at once, while the store and the workspace wait for Ok.
        EXPECT_EQ(Preview(), ColorOfValue(SystemColor::WindowBackground));
        Dialog().cbVerifDel->click();
        Dialog().btnCancel->click();
    });
    EXPECT_EQ(Stored("WorkSpaceColor"), SystemColor::AppWorkspace);
    // Still missing, not merely 1: Cancel does not write the values it found either.
    EXPECT_FALSE(Stored("VerifyDelete"));
    EXPECT_EQ(Space().Background(), workspace);
    EXPECT_TRUE(Win->Editor().VerifyDelete);
    // Shown again, the dialog is filled afresh.
    InTheDialog([this] {
        EXPECT_EQ(CheckedChoice().toStdString(), "Application workspace");
        EXPECT_TRUE(Dialog().cbVerifDel->isChecked());
    });
}

TEST_F(SettingsWindowTest, AStoredVerifyDeleteOfNoughtDeletesWithoutAsking) {
    Store("VerifyDelete", 0);
    StartWindow();
    Add("const", 0, 0);
    Add("viewer", 300, 0);
    Win->Action("aEditSelectAll")->trigger();
    Win->Action("aEditDelete")->trigger();
    // Deleting goes through a queue, so the items are gone only when the queue has been worked
    // off.
    Win->FlushDeleteQueue();
    EXPECT_TRUE(Structure().Items.empty());
    EXPECT_TRUE(Asker->Questions.empty());
}

TEST_F(SettingsWindowTest, TheWindowStartsWithTheSizeAndPlaceItClosedWith) {
    EXPECT_EQ(Win->size(), QSize(900, 650)) << "a first start";
    Win->setGeometry(QRect(40, 30, 640, 480));
    // Lets the window take on the new geometry before it is read back. The comparison uses what it
    // actually got, which need not be exactly what was asked for.
    QApplication::processEvents();
    const QRect closedWith = Win->geometry();
    // Closing stores the geometry and the next start reads it, so the order of close and
    // StartWindow matters.
    EXPECT_TRUE(Win->close());
    StartWindow();
    EXPECT_EQ(Win->geometry(), closedWith);
}

TEST_F(SettingsWindowTest, AStoreThatCannotBeWrittenGivesAnErrorAndTheDialogStaysOpen) {
    // A folder where the store's file would go: writing it fails even for root.
    const QString file = OpenSettingsStore()->fileName();
    // A folder cannot be made under a name that a file still holds, so the file goes first.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    bool openAfterOk = false;
    InTheDialog([&] {
        Choice("Scrollbar background")->click();
        Dialog().btnOk->click();
        // Has to be noted inside the action, as InTheDialog cancels a dialog that is still open
        // afterwards.
        openAfterOk = Dialog().isVisible();
    });
    // Removed before the checks, so that a failing assertion cannot leave the folder in the way of
    // later tests.
    QDir(file).removeRecursively();
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(Asker->Errors.size(), 1u);
    EXPECT_EQ(Asker->Errors[0], "Cannot write file \"" + file.toStdString() + "\"");
    // The choice that could not be stored is not applied to the workspace either.
    EXPECT_EQ(Space().Background(), DesktopBlue);
    // What could not be written is not what the program goes on reading.
    EXPECT_FALSE(Stored("WorkSpaceColor"));
}

TEST_F(SettingsWindowTest, TheMemoryForARunIsStoredAsWrittenAndBoundsTheRuns) {
    EXPECT_EQ(Structure().Engine().MemoryLimit, DefaultMemoryLimit());
    bool openAfterBadSize = false;
    InTheDialog([&] {
        EXPECT_EQ(Dialog().txtMaxMemory->text().toStdString(), "");
        // The default appears only as placeholder text. The field itself stays empty, so the
        // default is not mistaken for a size the user chose.
        EXPECT_EQ(Dialog().txtMaxMemory->placeholderText().toStdString(),
                  MemorySizeText(DefaultMemoryLimit()));
        // The size is checked at Ok. A bad one gives an error and leaves the dialog open, so that
        // the same dialog can take the corrected size.
        Dialog().txtMaxMemory->setText(QStringLiteral("lots"));
        Dialog().btnOk->click();
        openAfterBadSize = Dialog().isVisible();
        Dialog().txtMaxMemory->setText(QStringLiteral("512M"));
        Dialog().btnOk->click();
    });
    EXPECT_TRUE(openAfterBadSize);
    ASSERT_EQ(Asker->Errors.size(), 1u);
    EXPECT_NE(Asker->Errors[0].find("\"lots\", is no size"), std::string::npos) << Asker->Errors[0];
    // Kept as the text typed, not as a number of bytes, so the dialog can show "512M" again. The
    // engine gets the bytes: 512 times 2 to the power of 20, or 536870912.
    EXPECT_EQ(OpenSettingsStore()->value(QStringLiteral("MaxMemory")).toString().toStdString(), "512M");
    EXPECT_EQ(Structure().Engine().MemoryLimit, uint64_t(512) << 20);
    InTheDialog([this] { EXPECT_EQ(Dialog().txtMaxMemory->text().toStdString(), "512M"); });
}

TEST_F(SettingsWindowTest, TheFileMenuHoldsSettingsAndTheRecentEntriesBetweenSeparators) {
    QStringList entries;
    for (QAction* action : Win->Menu("mmFile")->actions())
        entries << (action->isSeparator()                                             ? QStringLiteral("-")
                    : action->objectName().startsWith(QStringLiteral("miRecentFile")) ? action->objectName()
                                                                                      : action->text());
    EXPECT_EQ(entries.join(QLatin1Char('|')).toStdString(),
              "New|Open...|Save as...|Save|E&xamples|-|Run|-|Settings...|-|miRecentFile1|miRecentFile2|"
              "miRecentFile3|miRecentFile4|-|Exit");
    EXPECT_EQ(Win->Action("aSettings")->statusTip().toStdString(), "Change preferences");
}

} // namespace
