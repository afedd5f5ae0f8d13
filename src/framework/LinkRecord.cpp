#include "framework/LinkRecord.h"

#include <algorithm>

void TLinkRecord::TSlot::Grow(size_t needed) {
    Capacity = std::max(needed, std::min<size_t>(MaxBytes, 2 * Capacity + 64));
    Bytes.reset(new char[Capacity]);
}

void TLinkRecord::Clear() {
    for (TSlot& slot : FSlots)
        slot.Length = 0;
    FCount = 0;
}

std::vector<TLinkRecord::TEntry> TLinkRecord::Entries() const {
    std::vector<TEntry> entries;
    size_t bytes = 0;
    const uint64_t filled = FCount < MaxEntries ? FCount : MaxEntries;
    for (uint64_t back = 1; back <= filled; ++back) {
        const TSlot& slot = FSlots[(FCount - back) & (MaxEntries - 1)];
        const size_t kept = slot.Length < MaxBytes ? slot.Length : MaxBytes;
        // The newest entry is always kept (cut to MaxBytes); an older one only while all fit.
        if (!entries.empty() && bytes + kept > MaxBytes) break;
        bytes += kept;
        entries.push_back(TEntry{std::string(slot.Bytes.get(), kept), kept < slot.Length});
    }
    std::reverse(entries.begin(), entries.end());
    return entries;
}
