/*
 * Keeps texts end to end in fixed blocks and finds each one by its end offset, its start being the
 * end of the entry before. Append, CopyText and TruncateTo all rely on FSize / BlockSize naming
 * the block of a byte.
 */
#include "items/EntryBuffer.h"

#include <algorithm>
#include <cstring>

void TEntryBuffer::Append(TFlowState state, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        size_t offset = static_cast<size_t>(FSize % BlockSize);
        // A block is added only when a byte needs it. With FSize at 1048570, a text of 10 bytes
        // puts 6 into block 0 and 4 into a new block 1.
        if (FSize / BlockSize == FBlocks.size()) {
            FBlocks.emplace_back(new char[BlockSize]);
            FMemory += BlockSize;
        }
        size_t piece = std::min(text.size() - done, BlockSize - offset);
        std::memcpy(FBlocks.back().get() + offset, text.data() + done, piece);
        done += piece;
        FSize += piece;
    }
    TBufferEntry entry;
    entry.End = FSize;
    entry.State = static_cast<uint64_t>(state);
    FEntries.push_back(entry);
    FMemory += sizeof(TBufferEntry);
}

void TEntryBuffer::SetState(size_t index, TFlowState state) {
    FEntries[index].State = static_cast<uint64_t>(state);
}

void TEntryBuffer::CopyText(size_t index, std::string& text) const {
    text.clear();
    uint64_t at = Start(index);
    uint64_t end = FEntries[index].End;
    while (at < end) {
        size_t offset = static_cast<size_t>(at % BlockSize);
        size_t piece = static_cast<size_t>(std::min<uint64_t>(end - at, BlockSize - offset));
        text.append(FBlocks[static_cast<size_t>(at / BlockSize)].get() + offset, piece);
        at += piece;
    }
}

void TEntryBuffer::TruncateTo(size_t index) {
    if (index >= FEntries.size()) return;
    FSize = Start(index);
    FEntries.resize(index);
    // Rounded up: 1048577 bytes keep two blocks, 0 keep none.
    size_t blocksUsed = static_cast<size_t>((FSize + BlockSize - 1) / BlockSize);
    FBlocks.resize(blocksUsed);
    FMemory = blocksUsed * BlockSize + index * sizeof(TBufferEntry);
}

void TEntryBuffer::Clear() {
    // Swapped with an empty vector, as clear() would keep the capacity.
    std::vector<std::unique_ptr<char[]>>().swap(FBlocks);
    std::deque<TBufferEntry>().swap(FEntries);
    FSize = 0;
    FMemory = 0;
}
