// The overview's drawing of 10,000 items and 10,000 links (a grid of Reverse string items, each
// linked to the next), into an image of the panel's usual size and of twice that, 100 times
// each: the median time of one drawing, against a frame time of about 16 ms.
#include "OverviewPainter.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/ItemClasses.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int ItemCount = 10000;

double MedianMilliseconds(const QSize& size, const TStructure& structure, QSize extent) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const TOverviewColours colours{QColor(58, 110, 165), Qt::gray, Qt::yellow, Qt::white};
    std::vector<double> times;
    for (int round = 0; round < 100; ++round) {
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&image);
        PaintOverview(painter, structure, TOverviewMap(extent, image.rect()), QRect(0, 0, 1000, 700),
                      colours);
        painter.end();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    TStructure structure(StandardRegistry());
    const TItemClass& kind = *structure.Registry().FindByName("strrev");
    for (int i = 0; i < ItemCount; ++i)
        structure.CreateItem(kind, TPoint{16 + (i % 100) * 140, 16 + (i / 100) * 80});
    for (int i = 0; i < ItemCount; ++i)
        structure.Items[size_t(i)]->Ports()[1]->LinkTo(
            structure.Items[size_t((i + 1) % ItemCount)]->Ports()[0].get());
    const QSize extent(16 + 100 * 140, 16 + (ItemCount / 100) * 80);
    std::printf("overview of %d items and %d links, median of 100 drawings:\n", ItemCount, ItemCount);
    for (const QSize size : {QSize(240, 170), QSize(480, 340)})
        std::printf("  %dx%d: %.2f ms\n", size.width(), size.height(),
                    MedianMilliseconds(size, structure, extent));
    structure.ClearStructure();
    return 0;
}
