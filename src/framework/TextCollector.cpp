#include "framework/TextCollector.h"

#include <algorithm>

void TTextCollector::Append(const std::string& entry) {
    if (entry.empty()) return;
    if (FBlocks.empty() || FBlocks.back().size() + entry.size() > FBlocks.back().capacity()) {
        // A block is reserved whole at once, so it never reallocates; an entry longer than a block
        // is a block of its own.
        FBlocks.emplace_back();
        FBlocks.back().reserve(std::max(entry.size(), BlockSize));
    }
    FBlocks.back() += entry;
    FSize += entry.size();
}

void TTextCollector::TakeJoined(std::string& out) {
    if (FBlocks.size() == 1) {
        out.swap(FBlocks.front());
    } else {
        std::string().swap(out);
        out.reserve(FSize);
        for (std::string& block : FBlocks) {
            out += block;
            std::string().swap(block);
        }
    }
    Clear();
}

void TTextCollector::Clear() {
    std::vector<std::string>().swap(FBlocks);
    FSize = 0;
}
