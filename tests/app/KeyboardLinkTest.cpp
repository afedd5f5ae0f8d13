// Linking by the keyboard: ports take the focus after their item's controls, Enter starts a link,
// the arrows and Tab choose among the ports that may take it, Enter links, Escape gives up,
// Shift+Enter unlinks; each link and unlink is one step, named for screen readers as it goes.
#include "KeyboardLink.h"
#include "FrameFixture.h"

#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>

#include <algorithm>

namespace {

// Starts each test with three items side by side. The numbers in the spoken names follow the order
// of adding: constant 1, replace 2, viewer 3, and an item added by a test is number 4.
class KeyboardLinkTest : public FrameTest {
public:
    KeyboardLinkTest()
        : Constant(Add("const", 0, 0)), Replace(Add("replace", 250, 0)), Viewer(Add("viewer", 500, 0)) {
        // Lets pending events run, so that the frames exist before a test asks for their port
        // widgets.
        QApplication::processEvents();
    }
    // Index 0 is the constant's output but the input of the replace and of the viewer; the
    // replace's output is index 1.
    TLinkPoint& PortOf(TBaseItem* item, int index = 0) { return *item->Ports()[size_t(index)]; }
    // Needs an item that already has its frame, which one far out of view does not.
    TLinkPointWidget* WidgetOf(TLinkPoint& port) { return Space.FrameOf(port.Owner())->PortWidget(port); }
    // A key typed where the focus is, as the keyboard types it.
    void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The keys go to whichever widget holds the focus, so choosing a port must really move the
        // focus there. A missing focus ends this helper with a failure, but the test itself goes
        // on.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }
    // What a screen reader hears for the focused control.
    std::string FocusName() {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return "(no focus)";
        return QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name).toStdString();
    }
    void FocusOn(TLinkPoint& port) {
        WidgetOf(port)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The choosing is the workspace's current gesture, so this is false both with no gesture and
    // with one of another kind.
    bool Choosing() { return dynamic_cast<TKeyboardLink*>(Space.Gesture()) != nullptr; }

    // Members are initialised in the order of declaration, so the order of these three decides the
    // item numbers and must stay as it is.
    TBaseItem* Constant;
    TBaseItem* Replace;
    TBaseItem* Viewer;
};

TEST_F(KeyboardLinkTest, EnterStartsTheArrowsAndTabChooseAndEnterLinksInOneStep) {
    FocusOn(PortOf(Constant));
    EXPECT_EQ(FocusName(), "Constant output, item 1");
    const int steps = Editor.StepCount();
    Type(Qt::Key_Return);
    ASSERT_TRUE(Choosing());
    // Only inputs may take an output: the replace's output is passed over.
    EXPECT_EQ(FocusName(), "Replace input, item 2");
    // Two ports may take the link, and they form a ring: Right goes from the replace to the
    // viewer, Tab goes round to the replace, and Shift+Tab goes back to the viewer.
    Type(Qt::Key_Right);
    EXPECT_EQ(FocusName(), "Viewer input, item 3");
    Type(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "Replace input, item 2");
    Type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "Viewer input, item 3");
    Type(Qt::Key_Return);
    EXPECT_FALSE(Choosing());
    EXPECT_EQ(PortOf(Constant).Peer(), &PortOf(Viewer));
    EXPECT_EQ(Space.Cords().size(), 1u);
    EXPECT_EQ(Editor.StepCount(), steps + 1);
    EXPECT_EQ(Editor.LastStepName().toStdString(), "Link");
    // After linking, the focus is back on the port where it began, not on the one chosen.
    EXPECT_EQ(FocusName(), "Constant output, item 1");
    Editor.Undo();
    EXPECT_FALSE(PortOf(Constant).IsLinked());
    EXPECT_TRUE(Space.Cords().empty());
}

TEST_F(KeyboardLinkTest, EscapeGivesUpWithoutAStepAndTheFocusGoesBack) {
    FocusOn(PortOf(Replace, 1));
    const int steps = Editor.StepCount();
    // Space starts a link just as Enter does.
    Type(Qt::Key_Space);
    EXPECT_EQ(FocusName(), "Viewer input, item 3");
    Type(Qt::Key_Down);
    // The spy is made after the start, so the message shown then is not counted and only what
    // Escape sends is seen.
    QSignalSpy messages(&Space, &TWorkspace::StatusMessage);
    Type(Qt::Key_Escape);
    EXPECT_FALSE(Choosing());
    EXPECT_FALSE(PortOf(Replace, 1).IsLinked());
    EXPECT_EQ(Editor.StepCount(), steps);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(PortOf(Replace, 1)));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0][0].toString().toStdString(), "") << "the keys' hint goes with the link";
}

TEST_F(KeyboardLinkTest, ShiftEnterUnlinksInOneStepAndUndoLinksAgain) {
    // Links the ports directly and not through the editor, so there is no step for it. The
    // unlinking below starts from the input and must clear both ends.
    PortOf(Constant).LinkTo(&PortOf(Replace));
    FocusOn(PortOf(Replace));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(WidgetOf(PortOf(Replace)))
                  ->text(QAccessible::Description)
                  .toStdString(),
              "Linked to Constant output, item 1");
    const int steps = Editor.StepCount();
    Type(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(PortOf(Replace).IsLinked());
    EXPECT_FALSE(PortOf(Constant).IsLinked());
    EXPECT_EQ(Editor.StepCount(), steps + 1);
    EXPECT_EQ(Editor.LastStepName().toStdString(), "Unlink");
    Editor.Undo();
    EXPECT_EQ(PortOf(Replace).Peer(), &PortOf(Constant));
}

TEST_F(KeyboardLinkTest, TabReachesThePortsAfterTheItemsControls) {
    TItemFrame* frame = Space.FrameOf(Replace);
    QWidget* memo = Control<QWidget>(Replace, "txtReplace");
    ASSERT_NE(memo, nullptr);
    // From the replacement onwards, up to the first control of another item.
    std::vector<std::string> order;
    for (QWidget* w = memo->nextInFocusChain(); w && w != memo; w = w->nextInFocusChain()) {
        // Skips what Tab does not stop at: widgets without tab focus, hidden ones, and those that
        // hand the focus on to another widget, which would otherwise be counted twice.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || w->focusProxy()) continue;
        if (!frame->isAncestorOf(w)) break;
        order.push_back(qobject_cast<TLinkPointWidget*>(w) ? "port" : "control");
    }
    // One control follows the replacement text, then come the input and the output.
    EXPECT_EQ(order, (std::vector<std::string>{"control", "port", "port"}));
}

TEST_F(KeyboardLinkTest, ChoosingAPortOutOfViewScrollsItsItemIntoView) {
    TBaseItem* far = Add("viewer", 2000, 1500);
    QApplication::processEvents();
    FocusOn(PortOf(Constant));
    Type(Qt::Key_Return);
    Type(Qt::Key_Left); // round the end, to the last item's input
    EXPECT_EQ(FocusName(), "Viewer input, item 4");
    // The visible part in the workspace's own coordinates, the same ones the item's position is
    // given in. The item has to lie in it whole, not just its port.
    const QRect visible(Space.ScrollPos(), Space.viewport()->size());
    EXPECT_TRUE(visible.contains(QRect(far->Left(), far->Top(), far->Width(), far->Height())));
    Type(Qt::Key_Return);
    EXPECT_EQ(PortOf(Constant).Peer(), &PortOf(far));
}

TEST_F(KeyboardLinkTest, APortThatGoesWhileItIsChosenEndsTheChoosing) {
    auto* growing = static_cast<TGrowingItem*>(Add("growing", 0, 300));
    growing->AddInput();
    QApplication::processEvents();
    FocusOn(PortOf(Constant));
    Type(Qt::Key_Return);
    Type(Qt::Key_Up); // round the end, to the last item's input
    EXPECT_EQ(FocusName(), "Growing input, item 4");
    // Removes the very port that is chosen and holds the focus.
    growing->RemoveLastInput();
    EXPECT_FALSE(Choosing());
    // Runs what the removal left pending, which must not make a link either.
    QApplication::processEvents();
    EXPECT_FALSE(PortOf(Constant).IsLinked());
}

TEST_F(KeyboardLinkTest, ACandidateWhoseItemWentMeanwhileIsPassedOver) {
    TBaseItem* far = Add("viewer", 5000, 5000); // out of view: no frame yet
    QApplication::processEvents();
    FocusOn(PortOf(Constant));
    Type(Qt::Key_Return);
    EXPECT_EQ(FocusName(), "Replace input, item 2");
    // The item goes after the choosing began, when it was already among the candidates. Unlike the
    // loss of the chosen port, this must not end the choosing.
    Structure.DestroyItem(far);
    ASSERT_TRUE(Choosing());
    Type(Qt::Key_Left); // round the end, past the viewer that went
    EXPECT_EQ(FocusName(), "Viewer input, item 3");
    Type(Qt::Key_Return);
    EXPECT_EQ(PortOf(Constant).Peer(), &PortOf(Viewer));
}

TEST_F(KeyboardLinkTest, DuringARunEnterAndShiftEnterAreRefusedWithTheWarning) {
    PortOf(Constant).LinkTo(&PortOf(Replace));
    auto* hook = static_cast<THookItem*>(Add("hook", 0, 400));
    // The hook is called from within the run, so the keys arrive while the engine is really
    // running. The first tries to start a link from the free output, the second to undo the
    // existing one.
    hook->OnPass = [&] {
        FocusOn(PortOf(Replace, 1));
        Type(Qt::Key_Return);
        EXPECT_FALSE(Choosing());
        FocusOn(PortOf(Replace));
        Type(Qt::Key_Return, Qt::ShiftModifier);
    };
    Structure.Engine().RunExecute();
    // One warning for each of the two keys.
    EXPECT_EQ(Asker.Warnings.size(), 2u);
    EXPECT_EQ(PortOf(Replace).Peer(), &PortOf(Constant));
}

TEST_F(KeyboardLinkTest, APortNoneMayTakeSaysSoAndStartsNothing) {
    // Destroys the three items of the fixture, so its pointers must not be used from here on.
    // Numbering starts again, which makes the new viewer item 1.
    Structure.ClearStructure();
    TBaseItem* lone = Add("viewer", 0, 0);
    QApplication::processEvents();
    FocusOn(PortOf(lone));
    QSignalSpy messages(&Space, &TWorkspace::StatusMessage);
    Type(Qt::Key_Return);
    EXPECT_FALSE(Choosing());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0][0].toString().toStdString(), "No port may be linked to Viewer input, item 1");
}

} // namespace
