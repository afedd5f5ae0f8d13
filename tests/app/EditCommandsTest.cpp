// The window's edit commands on items: Undo and Redo named after their step, items copied, cut,
// pasted and duplicated as fragments on the clipboard, quick add, and the keys of the workspace.
#include "AppTestSupport.h"
#include "ItemClipboard.h"
#include "QuickAdd.h"
#include "TempFolder.h"
#include "TestNames.h"
#include "TextMemo.h"
#include "document/StructureFile.h"
#include "items/Constant.h"
#include "items/StrReverse.h"
#include "items/Viewer.h"
#include "report/Report.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

namespace {

// Starts each test with a constant "ab" linked to a reverse, and that linked to a viewer: three
// items and two links, with no steps to undo.
class EditCommands : public WindowTest {
public:
    void SetUp() override {
        // The base makes the window, so it must run before anything here touches Win or the
        // structure.
        WindowTest::SetUp();
        // Deletes then go ahead without a question; the cut test turns this on again to show that
        // Cut does not ask.
        Win->Editor().VerifyDelete = false;
        Constant = static_cast<TConstantItem*>(Add("const", 0, 0));
        Constant->SetText("ab");
        Reverse = Add("strrev", 260, 0);
        Viewer = Add("viewer", 420, 0);
        // Port 0 of the reverse is its input and port 1 its output, an order the tests below rely
        // on.
        Constant->Ports()[0]->LinkTo(Reverse->Ports()[0].get());
        Reverse->Ports()[1]->LinkTo(Viewer->Ports()[0].get());
        // Building the fixture must not count as edits, or the first Undo of a test would take
        // back part of the setup.
        Win->Editor().ClearSteps();
        // No control has the focus: the commands act on the items.
        Space().Canvas()->setFocus();
    }
    // The whole structure as text; comparing two of these shows that an edit was undone completely
    // or never happened.
    std::string Saved() { return SaveStructureToText(Structure()); }
    void SelectOnly(std::initializer_list<TBaseItem*> items) {
        Space().ClearSelection();
        for (TBaseItem* item : items)
            Space().SelectItem(item, true);
    }

    // The structure owns these items. A test that empties it must fetch its items from
    // Structure().Items afterwards, as the paste test does.
    TConstantItem* Constant = nullptr;
    TBaseItem* Reverse = nullptr;
    TBaseItem* Viewer = nullptr;
};

TEST_F(EditCommands, UndoAndRedoNameTheirStepAndAreOffWithNothingToDo) {
    EXPECT_FALSE(Win->Action("aEditUndo")->isEnabled());
    EXPECT_FALSE(Win->Action("aEditRedo")->isEnabled());
    SelectOnly({Reverse});
    Win->Action("aEditDelete")->trigger();
    // Carries out the delete now, so that its step exists when the text of Undo is read.
    Win->FlushDeleteQueue();
    EXPECT_EQ(Win->Action("aEditUndo")->text().toStdString(), "Undo Delete 1 item");
    EXPECT_EQ(Win->Action("aEditUndo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(Win->Action("aEditRedo")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    Win->Action("aEditUndo")->trigger();
    EXPECT_EQ(Structure().Items.size(), 3u);
    // Undo brings back the two links of the deleted item along with the item.
    EXPECT_EQ(Space().Cords().size(), 2u);
    EXPECT_EQ(Win->Action("aEditRedo")->text().toStdString(), "Redo Delete 1 item");
    EXPECT_FALSE(Win->Action("aEditUndo")->isEnabled());
    // With a text control focused they are the control's, and always on.
    auto* memo = FrameOf(Constant)->findChild<TTextMemo*>(QStringLiteral("txtDisplay"));
    memo->setFocus();
    EXPECT_EQ(Win->Action("aEditUndo")->text().toStdString(), "Undo");
    EXPECT_TRUE(Win->Action("aEditUndo")->isEnabled());
}

TEST_F(EditCommands, AFragmentPastedIntoAnEmptyStructureRunsAsTheOriginal) {
    // Run before copying, to have the original's result for comparison with the pasted copy's.
    Win->Action("aRun")->trigger();
    const std::string shown = static_cast<TViewerItem*>(Viewer)->Text();
    SelectOnly({Constant, Reverse, Viewer});
    Win->Action("aEditCopy")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(FragmentMimeType)));
    // The fragment is offered as plain text too, and starts with the structure file's root
    // element.
    EXPECT_EQ(data->text().toStdString().rfind("<swData", 0), 0u);
    // With nothing to save, New has no question to ask; the test asker answers an unscripted one
    // with Cancel.
    Structure().SetModified(false);
    Win->Action("aNew")->trigger();
    Win->Action("aEditPaste")->trigger();
    ASSERT_EQ(Structure().Items.size(), 3u);
    EXPECT_EQ(Structure().Selection().size(), 3u);
    // The constant was copied from 0, so the paste shifted it by 20.
    EXPECT_EQ(Structure().Items[0]->Left(), 20);
    EXPECT_EQ(Space().Cords().size(), 2u);
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), "3 items pasted, 2 links");
    Win->Action("aRun")->trigger();
    // Pasted items keep the order constant, reverse, viewer, so index 2 is the viewer.
    EXPECT_EQ(static_cast<TViewerItem*>(Structure().Items[2])->Text(), shown);
}

TEST_F(EditCommands, PastingTwiceGivesTwoCopiesLinkedOnlyAmongThemselves) {
    // The viewer is not copied: the link to it is dropped.
    SelectOnly({Constant, Reverse});
    Win->Action("aEditCopy")->trigger();
    Win->Action("aEditPaste")->trigger();
    Win->Action("aEditPaste")->trigger();
    ASSERT_EQ(Structure().Items.size(), 7u);
    // The originals take indexes 0 to 2, and each paste appends a constant and a reverse: the
    // copies begin at 3 and 5, which makes seven items in all.
    for (size_t copy : {3u, 5u}) {
        TBaseItem* constant = Structure().Items[copy];
        TBaseItem* reverse = Structure().Items[copy + 1];
        EXPECT_EQ(constant->Ports()[0]->Peer(), reverse->Ports()[0].get());
        EXPECT_FALSE(reverse->Ports()[1]->IsLinked());
    }
    const std::string saved = Saved();
    // Link colours come from the shared palette; free them as a fresh program would have them.
    Structure().ClearStructure();
    TStructure reloaded(AppTestRegistry());
    // Two links of the originals and one within each of the two copies make four.
    EXPECT_EQ(LoadSummary(LoadStructureFromText(reloaded, saved)), "7 items loaded, 4 links");
    EXPECT_EQ(SaveStructureToText(reloaded), saved);
    // Gives the link colours back before TearDown checks that the palette is free.
    reloaded.ClearStructure();
}

TEST_F(EditCommands, CutIsCopyAndDeleteWithoutTheQuestionInOneStep) {
    // Switched on so that an empty list of questions proves something.
    Win->Editor().VerifyDelete = true;
    SelectOnly({Reverse});
    const std::string before = Saved();
    Win->Action("aEditCut")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Structure().Items.size(), 2u);
    EXPECT_TRUE(Asker->Questions.empty());
    // A single undo must restore the exact text, links included, while the fragment stays on the
    // clipboard.
    Win->Action("aEditUndo")->trigger();
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(FragmentFromClipboard().has_value());
}

TEST_F(EditCommands, DuplicateCopiesAndPastesBesideInOneStep) {
    SelectOnly({Constant, Reverse});
    Win->Action("aEditDuplicate")->trigger();
    ASSERT_EQ(Structure().Items.size(), 5u);
    EXPECT_EQ(Structure().Items[3]->Left(), 20);
    EXPECT_EQ(Structure().Items[3]->Top(), 20);
    EXPECT_EQ(Win->Action("aEditUndo")->text().toStdString(), "Undo Duplicate");
    Win->Action("aEditUndo")->trigger();
    EXPECT_EQ(Structure().Items.size(), 3u);
}

// A clipboard text the loader refuses: malformed, or hostile in its values.
struct TRefusedPaste {
    // TNamedCase turns this into the test's name: "join-huge-inputs.stw" becomes "JoinHugeInputs".
    // Each case therefore needs a name of its own.
    std::string Name;
    std::string Text;   // a fixture's name, or the text itself
    std::string Status; // the whole status text
};

// gtest finds this by the type's namespace and uses it to show the parameter; without it, it would
// print the struct's raw bytes.
void PrintTo(const TRefusedPaste& c, std::ostream* out) {
    *out << c.Name;
}

// EditCommands already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedPaste : public EditCommands, public ::testing::WithParamInterface<TRefusedPaste> {};

// Nothing is pasted, and the status panel's one line gives the loader's reason.
TEST_P(RefusedPaste, PastesNothingAndSaysWhyOnOneLine) {
    // An empty result means that Text names no fixture, and Text itself then goes on the
    // clipboard.
    const std::string fixture = ReadFileBytes(std::string(FIXTURES_DIR) + "/" + GetParam().Text);
    QApplication::clipboard()->setText(QString::fromStdString(fixture.empty() ? GetParam().Text : fixture));
    const std::string before = Saved();
    Win->Action("aEditPaste")->trigger();
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(), GetParam().Status);
}

// The first case is pasted as it stands and the other three are read from fixtures. A count of
// 2147483647, the largest 32-bit int, has to be refused against the limit of 100000 with nothing
// added to the structure.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedPaste,
    ::testing::Values(
        TRefusedPaste{"plain text", "not a structure",
                      "Cannot paste: No document element found at line 1, column 16"},
        TRefusedPaste{"truncated.stw", "truncated.stw",
                      "Cannot paste: Start-end tags mismatch at line 1, column 44"},
        TRefusedPaste{"join-huge-inputs.stw", "join-huge-inputs.stw",
                      "Cannot paste: attribute inputs of item 1 (join): 2147483647 ports are more than the "
                      "limit of 100000"},
        TRefusedPaste{"bad-color-line-break.stw", "bad-color-line-break.stw",
                      "Cannot paste: attribute color of link output of item 1 (tinyconst): '$FF 00' is not a "
                      "valid integer value"}),
    TNamedCase());

TEST_F(EditCommands, ATextWithANulByteIsRefusedAtCopy) {
    // The length is passed because a string made from the literal alone would end at the NUL. The
    // byte sits at offset 1, as the message says.
    Constant->SetText(std::string("a\0b", 3));
    SelectOnly({Constant});
    // A known text on the clipboard shows that the refused copy left it alone.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    Win->Action("aEditCopy")->trigger();
    ASSERT_EQ(Asker->Errors.size(), 1u);
    EXPECT_EQ(Asker->Errors[0], "Cannot copy: the value of item 1 (const) holds a NUL byte at offset 1");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");
}

TEST_F(EditCommands, DuringARunShapeEditsAreRefusedAndValueEditsGoOn) {
    SelectOnly({Constant});
    Win->Action("aEditCopy")->trigger();
    // Gives Undo a step to refuse, as the copy above gives Paste a fragment; the structure now has
    // four items.
    Win->Editor().AddItem(*Structure().Registry().FindByName("drop"), TPoint{});
    // Only the flag is set and no run is under way, so each command returns at once. It is cleared
    // again before the checks.
    Structure().Engine().Running = true;
    Win->Action("aEditCut")->trigger();
    Win->Action("aEditPaste")->trigger();
    Win->Action("aEditDuplicate")->trigger();
    Win->Action("aEditUndo")->trigger();
    Structure().Engine().Running = false;
    // In the order of the triggers: Cut has the wording for deletes, then Paste, Duplicate and
    // Undo share the other.
    EXPECT_EQ(Asker->Warnings,
              (std::vector<std::string>{"Can't delete items while expression is running, please stop first.",
                                        "Expression is still running, please stop first.",
                                        "Expression is still running, please stop first.",
                                        "Expression is still running, please stop first."}));
    EXPECT_EQ(Structure().Items.size(), 4u);
}

TEST_F(EditCommands, ArrowKeysMoveTheSelectionAsOneStepAndDeleteDeletes) {
    SelectOnly({Constant, Viewer});
    QTest::keyClick(Space().Canvas(), Qt::Key_Right);
    QTest::keyClick(Space().Canvas(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(Space().Canvas(), Qt::Key_Down);
    // A plain arrow moves by 1 and one with Shift by 10, so 0 + 1 + 10 = 11, and the viewer goes
    // from 420 to 431. The unselected reverse stays at 260.
    EXPECT_EQ(Constant->Left(), 11);
    EXPECT_EQ(Constant->Top(), 1);
    EXPECT_EQ(Viewer->Left(), 431);
    EXPECT_EQ(Reverse->Left(), 260);
    EXPECT_EQ(Win->Action("aEditUndo")->text().toStdString(), "Undo Move");
    // The three key presses were joined into one step, so one Undo returns both items to their
    // start.
    Win->Action("aEditUndo")->trigger();
    EXPECT_EQ(Constant->Left(), 0);
    EXPECT_EQ(Viewer->Left(), 420);
    // A key in a control of a panel is the control's.
    auto* memo = FrameOf(Constant)->findChild<TTextMemo*>(QStringLiteral("txtDisplay"));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Right);
    EXPECT_EQ(Constant->Left(), 0);
    Space().Canvas()->setFocus();
    SelectOnly({Constant, Viewer});
    QTest::keyClick(Space().Canvas(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(Structure().Items, std::vector<TBaseItem*>{Reverse});
}

TEST_F(EditCommands, QuickAddListsMatchingKindsAndLinksTheNewItemToTheSelection) {
    SelectOnly({Viewer});
    Viewer->Ports()[0]->LinkTo(nullptr);
    SelectOnly({Reverse});
    // The new item is linked from a free output of the selection, so the reverse's must be
    // unlinked by now.
    Reverse->Ports()[1]->LinkTo(nullptr);
    // A letter typed on the canvas opens the quick-add field.
    QTest::keyClick(Space().Canvas(), Qt::Key_R);
    auto* field = Space().findChild<TQuickAdd*>();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field->Field(), QStringLiteral("ever"));
    ASSERT_EQ(field->Listed().size(), 1u);
    EXPECT_EQ(field->Listed()[0]->Name, "strrev");
    QTest::keyClick(field->Field(), Qt::Key_Return);
    ASSERT_EQ(Structure().Items.size(), 4u);
    TBaseItem* added = Structure().Items[3];
    EXPECT_NE(dynamic_cast<TStrReverseItem*>(added), nullptr);
    EXPECT_EQ(added->Ports()[0]->Peer(), Reverse->Ports()[1].get());
    EXPECT_EQ(Win->Action("aEditUndo")->text().toStdString(), "Undo Add");
    // Adding and linking are one step, so this removes the item and frees the reverse's output
    // together.
    Win->Action("aEditUndo")->trigger();
    EXPECT_EQ(Structure().Items.size(), 3u);
    EXPECT_FALSE(Reverse->Ports()[1]->IsLinked());
}

// The kind a typed text puts first: a caption or name that is the text, then one that starts with
// it, then one that holds it, then a description that holds it.
TEST_F(EditCommands, QuickAddListsFirstTheKindWhoseCaptionOrNameFitsBest) {
    // Each typed text is paired with the name of the kind that must head the list. "displays"
    // shows the last resort: it finds the viewer by its description, "Displays input", whatever
    // the case of the letters.
    const struct {
        const char* Typed;
        const char* First;
    } cases[] = {
        {"sequence", "sequence"}, {"count", "count"},     {"multip", "multiply"}, {"spl", "split"},
        {"rev", "strrev"},        {"file", "file"},       {"constant", "const"},  {"small", "tinyconst"},
        {"lines", "sortlines"},   {"displays", "viewer"},
    };
    QTest::keyClick(Space().Canvas(), Qt::Key_S);
    auto* field = Space().findChild<TQuickAdd*>();
    ASSERT_NE(field, nullptr);
    for (const auto& c : cases) {
        // Replaces the whole text, so no case builds on the one before.
        field->Field()->setText(QString::fromUtf8(c.Typed));
        ASSERT_FALSE(field->Listed().empty()) << c.Typed;
        EXPECT_EQ(field->Listed()[0]->Name, c.First) << c.Typed;
    }
    field->close();
}

TEST_F(EditCommands, QuickAddLinksTheFirstFreeOutputTheRulesAcceptOrSaysThereIsNone) {
    TBaseItem* clipboard = Add("clipboard", 0, 300);
    QApplication::processEvents();
    SelectOnly({clipboard});
    Space().OpenQuickAdd(QString(), Space().Canvas()->mapToGlobal(QPoint(0, 400)), TPoint{0, 400});
    auto* field = Space().findChild<TQuickAdd*>();
    ASSERT_NE(field, nullptr);
    field->Field()->setText(QStringLiteral("viewer"));
    QTest::keyClick(field->Field(), Qt::Key_Return);
    ASSERT_EQ(Structure().Items.size(), 5u);
    TBaseItem* added = Structure().Items[4];
    // Failing to link does not stop the adding: the viewer is there, only unlinked.
    EXPECT_FALSE(added->Ports()[0]->IsLinked());
    // Items are numbered from 1 in the message, so Items[3] is item 4 and Items[4] is item 5.
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message).toStdString(),
              "Not linked: item 4 (clipboard) has no free output that may link to item 5 (viewer)");
}

// The reverse has no controls of its own, only its two ports.
TEST_F(EditCommands, TabGoesFromOnePanelsLastControlOverItsPortsToTheNextItemsFirst) {
    QApplication::processEvents();
    QWidget* box = FrameOf(Constant)->findChild<QWidget*>(QStringLiteral("cbWordWrap"));
    const std::vector<QWidget*> ports = {FrameOf(Constant)->PortWidget(*Constant->Ports()[0]),
                                         FrameOf(Reverse)->PortWidget(*Reverse->Ports()[0]),
                                         FrameOf(Reverse)->PortWidget(*Reverse->Ports()[1])};
    QWidget* next = FrameOf(Viewer)->findChild<QWidget*>(QStringLiteral("txtDisplay"));
    std::vector<QWidget*> chain;
    // The focus chain is a ring, so the limit of three ends the walk even if it never meets the
    // viewer's control.
    for (QWidget* w = box->nextInFocusChain(); w != next && chain.size() < 3; w = w->nextInFocusChain())
        chain.push_back(w);
    EXPECT_EQ(chain, ports);
    // Needed because the walk stops after three: an extra widget behind the last port would
    // otherwise go unnoticed.
    EXPECT_EQ(ports.back()->nextInFocusChain(), next);
}

} // namespace
