#pragma once

#include "framework/FlowState.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// One recorded answer of an input: its state, and where its text ends in the buffer's store.
struct TBufferEntry {
    uint64_t End : 61;
    uint64_t State : 3;
};

// The recorded answers of an input, in input order. The texts lie end to end in blocks of a fixed
// size, so a recording costs its own bytes plus a few per entry: it never holds a second copy of
// itself while it grows, and no entry costs an allocation of its own.
class TEntryBuffer {
public:
    void Append(TFlowState state, const std::string& text);
    size_t Count() const { return FEntries.size(); }
    bool Empty() const { return FEntries.empty(); }
    // The memory the recording holds: its blocks and its entries.
    size_t Bytes() const { return FMemory; }
    TFlowState State(size_t index) const { return static_cast<TFlowState>(FEntries[index].State); }
    void SetState(size_t index, TFlowState state);
    // Copies the text of one entry into text, reusing text's buffer.
    void CopyText(size_t index, std::string& text) const;
    // Drops every entry from index on, and the blocks that only they used.
    void TruncateTo(size_t index);
    // Drops everything and gives the memory back.
    void Clear();

private:
    static constexpr size_t BlockSize = size_t(1) << 20;
    uint64_t Start(size_t index) const { return index == 0 ? 0 : FEntries[index - 1].End; }

    std::vector<std::unique_ptr<char[]>> FBlocks;
    std::deque<TBufferEntry> FEntries;
    uint64_t FSize = 0; // bytes of text held
    size_t FMemory = 0;
};
