#include "framework/LinkRecord.h"

#include <algorithm>
#include <cstring>

void TLinkRecord::TSlot::Grow(size_t needed) {
    Capacity = std::max(needed, std::min<size_t>(MaxBytes, 2 * Capacity + 64));
    Bytes.reset(new char[Capacity]);
}

// The copy comes last, so that it is a jump into the C library's.
void TLinkRecord::Keep(const std::string& data) {
    TSlot& slot = FSlots[FCount++ & (MaxEntries - 1)];
    const size_t kept = data.size() < MaxBytes ? data.size() : MaxBytes;
    slot.Length = data.size();
    if (kept == 0) return; // an empty entry: the slot may have no buffer yet
    if (kept > slot.Capacity) slot.Grow(kept);
    std::memmove(slot.Bytes.get(), data.data(), kept);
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
        entries.push_back(
            TEntry{kept ? std::string(slot.Bytes.get(), kept) : std::string(), kept < slot.Length});
    }
    std::reverse(entries.begin(), entries.end());
    return entries;
}
