// Undo and redo in the window: 1,000 items and 1,000 links on a workspace, every one deleted in
// one step and put back, panels and cords included. Runs on the offscreen platform.
#include "ItemEditor.h"
#include "MessageBoxAsker.h"
#include "Workspace.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/ItemClasses.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The events are handled inside the timed span, so the painting and other work that the call
// leaves in the event queue count towards its time.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    QApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes its own copy to sort, so the caller's list keeps its order. The list must not be empty:
// five values give index 2, the middle one.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is constructed, so this has to come first. A value
    // already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::vector<double> undo, redo;
    for (int round = 0; round < 5; ++round) {
        TStructure structure(StandardRegistry());
        QWidget window;
        TMessageBoxAsker asker(&window);
        TItemEditor editor(structure, asker);
        editor.VerifyDelete = false;
        // Declared last, so it is destroyed before the window, editor, asker and structure it was
        // given.
        TWorkspace workspace(structure, editor, asker, &window);
        window.resize(1000, 700);
        workspace.resize(1000, 700);
        window.show();
        const TItemClass& kind = *structure.Registry().FindByName("strrev");
        for (int i = 0; i < 1000; ++i) {
            // Forty to a row: item 41 goes to column 1 of row 1, at (130, 70).
            structure.CreateItem(kind, TPoint{(i % 40) * 130, (i / 40) * 70});
        }
        // The remainder closes the ring: item 999 links to item 0, which makes 1,000 links for
        // 1,000 items.
        for (size_t i = 0; i < structure.Items.size(); ++i)
            structure.Items[i]->Ports()[1]->LinkTo(structure.Items[(i + 1) % 1000]->Ports()[0].get());
        QApplication::processEvents();
        editor.DeleteItems(structure.Items, QString());
        editor.FlushDeletes();
        // Finishes the deletion's pending events here, so that they do not count towards the undo
        // timed next.
        QApplication::processEvents();
        undo.push_back(Seconds([&] { editor.Undo(); }));
        // Redo needs the step just undone, so the two are timed in this order.
        redo.push_back(Seconds([&] { editor.Redo(); }));
        editor.ClearSteps();
        structure.ClearStructure();
    }
    std::printf("undo in the window, 1,000 items and 1,000 links deleted in one step, median of 5:\n");
    std::printf("  undo %.3f s, redo %.3f s\n", Median(undo), Median(redo));
    return 0;
}
