#pragma once

// A light fixture for panels: a structure, its editor and workspace under a plain widget, and a
// scripted asker; no main window. Warnings of refused edits reach the structure's quiet host.
#include "AppTestSupport.h"
#include "ItemEditor.h"
#include "Workspace.h"

#include <QWidget>

#include <memory>

// Counts what the structure announces.
class TAnnouncements : public TStructureObserver {
public:
    void ItemChanged(TBaseItem&, TItemAspects aspects) override {
        ++Changes;
        Aspects |= aspects;
    }
    int Changes = 0;
    TItemAspects Aspects = 0;
};

class FrameTest : public ::testing::Test {
public:
    FrameTest()
        : Structure(AppTestRegistry()), Editor(Structure, Asker), Space(Structure, Editor, Asker, &Window) {
        Structure.Engine().Host = &Host;
        Window.resize(900, 600);
        Space.resize(900, 600);
        Window.show();
        // Focus changes are told only in the active window.
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    ~FrameTest() override {
        Structure.RemoveObserver(&Heard);
        Structure.ClearStructure();
    }

    TBaseItem* Add(const char* kind, int left = 0, int top = 0) {
        return Structure.CreateItemByName(kind, TPoint{left, top});
    }
    template <class TFrame> TFrame* FrameOf(const TBaseItem* item) {
        return qobject_cast<TFrame*>(Space.FrameOf(item));
    }
    template <class TControl> TControl* Control(const TBaseItem* item, const char* name) {
        return Space.FrameOf(item)->findChild<TControl*>(QString::fromUtf8(name));
    }
    // From here on, what the structure announces is counted and the structure is unmodified.
    void Listen() {
        Structure.AddObserver(&Heard);
        Structure.SetModified(false);
    }

    TQuietHost Host;
    TTestAsker Asker;
    TStructure Structure;
    TItemEditor Editor;
    QWidget Window;
    TWorkspace Space;
    TAnnouncements Heard;
};
