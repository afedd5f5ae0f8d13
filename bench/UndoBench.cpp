// How long undo and redo take on a large structure: 1,000 items and 1,000 links, every one of them
// deleted in one step and put back, and every one moved in one step and moved back. Prints the
// seconds of each, the median of several rounds.
#include "document/EditHistory.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/ItemClasses.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A chain of Reverse string items, each linked to the next, closed by one more link from the
// last to the first: 1,000 items, 1,000 links.
void Build(TStructure& structure) {
    const TItemClass& kind = *structure.Registry().FindByName("strrev");
    for (int i = 0; i < 1000; ++i) {
        structure.CreateItem(kind, TPoint{(i % 40) * 130, (i / 40) * 70});
    }
    for (size_t i = 0; i < structure.Items.size(); ++i)
        structure.Items[i]->Ports()[1]->LinkTo(
            structure.Items[(i + 1) % structure.Items.size()]->Ports()[0].get());
}

} // namespace

int main() {
    std::vector<double> deleteUndo, deleteRedo, moveUndo, moveRedo;
    for (int round = 0; round < 5; ++round) {
        TStructure structure(StandardRegistry());
        Build(structure);
        TEditHistory history(structure);
        const std::vector<TBaseItem*> all = structure.Items;
        history.Begin("Move", nullptr, false, all, false);
        for (TBaseItem* item : all)
            item->SetPosition(item->Left() + 10, item->Top() + 10);
        history.End();
        moveUndo.push_back(Seconds([&] { history.Undo(); }));
        moveRedo.push_back(Seconds([&] { history.Redo(); }));
        history.Begin("Delete", nullptr, false, all, true);
        while (!structure.Items.empty()) {
            for (auto& port : structure.Items.back()->Ports())
                port->LinkTo(nullptr);
            structure.DestroyItem(structure.Items.back());
        }
        history.End();
        deleteUndo.push_back(Seconds([&] { history.Undo(); }));
        deleteRedo.push_back(Seconds([&] { history.Redo(); }));
    }
    std::printf("undo of 1,000 items and 1,000 links, median of 5 rounds:\n");
    std::printf("  delete all: undo %.3f s, redo %.3f s\n", Median(deleteUndo), Median(deleteRedo));
    std::printf("  move all:   undo %.3f s, redo %.3f s\n", Median(moveUndo), Median(moveRedo));
    return 0;
}
