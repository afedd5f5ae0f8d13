#pragma once

#include "framework/FlowState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What passed along one link during a run: how many entries, and the last of them, at most
// MaxEntries and MaxBytes in all, an entry longer than that kept as its first MaxBytes. Noting an
// entry reuses the buffers of the ones it pushes out, so a run of a million entries allocates
// nothing after its first few.
class TLinkRecord {
public:
    static constexpr size_t MaxEntries = 8;
    static constexpr size_t MaxBytes = 4096;

    struct TEntry {
        std::string Text;
        bool Cut = false; // only the first MaxBytes of it are kept
    };

    void Clear();
    // Called for every pull of a run that records: a count, and a copy of at most MaxBytes into a
    // buffer that only grows while the first entries come.
    void Note(TFlowState state, const std::string& data) {
        if (CarriesData(state)) Keep(data);
    }

    uint64_t Count() const { return FCount; }
    // The entries kept, oldest first: the newest ones whose texts together take MaxBytes at most.
    std::vector<TEntry> Entries() const;

private:
    void Keep(const std::string& data);

    struct TSlot {
        std::unique_ptr<char[]> Bytes;
        size_t Capacity = 0;
        size_t Length = 0; // of the entry; only the first MaxBytes are kept
        void Grow(size_t needed);
    };
    static_assert((MaxEntries & (MaxEntries - 1)) == 0, "the ring's index wraps by a mask");
    std::array<TSlot, MaxEntries> FSlots;
    uint64_t FCount = 0; // also the place of the next entry in the ring
};
