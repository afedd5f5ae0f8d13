// Pasting in the window: grids of 1,000 and 10,000 unlinked items put on the clipboard as a
// fragment and pasted with Edit > Paste while the pointer is over the workspace, until the window
// has drawn them. Runs on the platform it is given (under Xvfb: QT_QPA_PLATFORM=xcb), since the
// pointer's enter and leave work is the window system's.
#include "ItemEditor.h"
#include "MainWin.h"
#include "Workspace.h"
#include "framework/ItemRegistry.h"
#include "items/ItemClasses.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string GridFragment(int items) {
    std::string text = "<swData version=\"1.0\">";
    for (int i = 0; i < items; ++i)
        text += "<item class=\"strlowercase\" left=\"" + std::to_string(16 + (i % 100) * 140) + "\" top=\"" +
                std::to_string(16 + (i / 100) * 80) + "\" width=\"121\" height=\"57\"/>";
    return text + "</swData>";
}

double PasteSeconds(int items) {
    TMainWin window(StandardRegistry());
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    QCursor::setPos(window.Workspace().viewport()->mapToGlobal(QPoint(300, 300)));
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(GridFragment(items)));
    QGuiApplication::clipboard()->setMimeData(data);
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    window.Action("aEditPaste")->trigger();
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    window.Editor().ClearSteps();
    window.Structure().ClearStructure();
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::printf("paste in the window, the pointer over the workspace, median of 3:\n");
    std::vector<double> medians;
    for (int items : {1000, 10000}) {
        std::vector<double> runs;
        for (int round = 0; round < 3; ++round)
            runs.push_back(PasteSeconds(items));
        medians.push_back(Median(runs));
        std::printf("  %6d items: %.3f s (%.0f us per item)\n", items, medians.back(),
                    medians.back() / items * 1e6);
    }
    std::printf("  10,000 / 1,000 items: %.1f x the time\n", medians[1] / medians[0]);
    return 0;
}
