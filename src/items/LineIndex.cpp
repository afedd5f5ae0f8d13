/*
 * Collects the offsets of line feeds, many bytes at a time where the processor allows.
 * FindLineEnds picks the scan through Best, and FindLineEndsWith hands it a fresh TScanState by
 * value. Each scan runs its block loop while a whole block of input is left and ends has room for
 * a line feed in every byte of it, so the stores need no check of their own. FinishBytes then does
 * the rest bytewise and sets scanned.
 */
#include "items/LineIndex.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define STRANDWISE_X86 1
#endif

namespace LineIndex {
namespace {

constexpr char LineFeed = '\n';

// Appends base plus the position of every set bit of mask, lowest first.
inline size_t EmitBits(uint64_t mask, uint32_t base, uint32_t* ends, size_t count) {
    // Clearing the lowest set bit each round keeps the offsets ascending: mask 0b1010 with base 64
    // gives 65, then 67. The loop test also keeps zero away from __builtin_ctzll, whose result is
    // undefined for it.
    while (mask) {
        ends[count++] = base + static_cast<uint32_t>(__builtin_ctzll(mask));
        mask &= mask - 1;
    }
    return count;
}

// The scan of what the vectors leave, which also stops at the first LF there is no room for.
struct TScanState {
    const char* Begin;
    size_t Length;
    uint32_t* Ends;
    size_t Room;
    size_t Count = 0;
    size_t At = 0;

    size_t FinishBytes(size_t& scanned) {
        for (; At < Length; ++At) {
            if (Begin[At] != LineFeed) continue;
            // At stays on the line feed that found no room, so a caller can resume there. For
            // "a\nb\n" with room 1, ends holds 1, scanned is 3 and the result is 1.
            if (Count == Room) break;
            Ends[Count++] = static_cast<uint32_t>(At);
        }
        scanned = At;
        return Count;
    }
};

// Eight bytes at a time: a byte of the word that equals LF gets its top bit set, exactly (no
// borrow runs into the next byte, as the shorter test for a zero byte would let it).
size_t ScanWords(TScanState scan, size_t& scanned) {
    constexpr uint64_t Ones = 0x0101010101010101ull;
    constexpr uint64_t Low7 = 0x7f7f7f7f7f7f7f7full;
    for (; scan.At + 8 <= scan.Length && scan.Count + 8 <= scan.Room; scan.At += 8) {
        uint64_t word;
        // memcpy reads the word from any address without breaking alignment or aliasing rules.
        std::memcpy(&word, scan.Begin + scan.At, 8);
        // The XOR turns each byte that equals LF into zero, so the next step only has to find zero
        // bytes.
        const uint64_t x = word ^ (Ones * static_cast<unsigned char>(LineFeed));
        // Adding 0x7f to the low seven bits sets the top bit unless they are all zero, and the sum
        // is at most 0xfe, so nothing carries over. A byte of 0x00 ends as 0x80, one of 0x01 as
        // 0x00.
        const uint64_t hits = ~(((x & Low7) + Low7) | x | Low7);
        if (!hits) continue;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // The hit for byte k sits at bit 8k + 7, so shifting right by 3 gives k: bit 23 means byte
        // 2. This needs the first byte in memory to be the lowest of the word.
        for (uint64_t mask = hits; mask; mask &= mask - 1)
            scan.Ends[scan.Count++] =
                static_cast<uint32_t>(scan.At + (static_cast<unsigned>(__builtin_ctzll(mask)) >> 3));
#else
        for (size_t at = scan.At; at < scan.At + 8; ++at)
            if (scan.Begin[at] == LineFeed) scan.Ends[scan.Count++] = static_cast<uint32_t>(at);
#endif
    }
    return scan.FinishBytes(scanned);
}

#ifdef STRANDWISE_X86

// Bit n of the result stands for byte n. The target attribute compiles this for SSE2 whatever the
// build flags are, so it may run only on a processor that has it.
__attribute__((target("sse2"))) inline uint64_t Sse2Mask(const char* at, __m128i lineFeeds) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
}

__attribute__((target("sse2"))) size_t ScanSse2(TScanState scan, size_t& scanned) {
    const __m128i lineFeeds = _mm_set1_epi8(LineFeed);
    const char* begin = scan.Begin;
    // 64 bytes a step: one test of the joined mask where most blocks hold at most one line end.
    for (; scan.At + 64 <= scan.Length && scan.Count + 64 <= scan.Room; scan.At += 64) {
        const char* at = begin + scan.At;
        const uint64_t mask = Sse2Mask(at, lineFeeds) | Sse2Mask(at + 16, lineFeeds) << 16 |
                              Sse2Mask(at + 32, lineFeeds) << 32 | Sse2Mask(at + 48, lineFeeds) << 48;
        scan.Count = EmitBits(mask, static_cast<uint32_t>(scan.At), scan.Ends, scan.Count);
    }
    // Takes the 16-byte blocks left by the 64-byte loop, including those it refused because ends
    // had room for fewer than 64 more offsets.
    for (; scan.At + 16 <= scan.Length && scan.Count + 16 <= scan.Room; scan.At += 16)
        scan.Count = EmitBits(Sse2Mask(begin + scan.At, lineFeeds), static_cast<uint32_t>(scan.At), scan.Ends,
                              scan.Count);
    return scan.FinishBytes(scanned);
}

__attribute__((target("avx2"))) inline uint64_t Avx2Mask(const char* at, __m256i lineFeeds) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    // A match in byte 31 makes the int result negative; going through uint32_t stops the sign from
    // filling the upper half of the 64-bit mask.
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, lineFeeds)));
}

__attribute__((target("avx2"))) size_t ScanAvx2(TScanState scan, size_t& scanned) {
    const __m256i lineFeeds = _mm256_set1_epi8(LineFeed);
    const char* begin = scan.Begin;
    for (; scan.At + 64 <= scan.Length && scan.Count + 64 <= scan.Room; scan.At += 64) {
        const uint64_t mask = Avx2Mask(begin + scan.At, lineFeeds) | Avx2Mask(begin + scan.At + 32, lineFeeds)
                                                                         << 32;
        scan.Count = EmitBits(mask, static_cast<uint32_t>(scan.At), scan.Ends, scan.Count);
    }
    // One step is enough when the input ran short, as fewer than 64 bytes are left. If room ran
    // short instead, FinishBytes takes whatever remains.
    if (scan.At + 32 <= scan.Length && scan.Count + 32 <= scan.Room) {
        scan.Count = EmitBits(Avx2Mask(begin + scan.At, lineFeeds), static_cast<uint32_t>(scan.At), scan.Ends,
                              scan.Count);
        scan.At += 32;
    }
    return scan.FinishBytes(scanned);
}

#endif

TScan ChooseBest() {
#ifdef STRANDWISE_X86
    // Needed in case this runs during static initialisation, before the runtime has filled in the
    // processor's features.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return TScan::Avx2;
    if (__builtin_cpu_supports("sse2")) return TScan::Sse2;
#endif
    return TScan::Word;
}

} // namespace

bool Available(TScan scan) {
    switch (scan) {
    case TScan::Word: return true;
#ifdef STRANDWISE_X86
    case TScan::Sse2: return __builtin_cpu_supports("sse2");
    case TScan::Avx2: return __builtin_cpu_supports("avx2");
#else
    default: return false;
#endif
    }
    return false;
}

TScan Best() {
    static const TScan best = ChooseBest();
    return best;
}

size_t FindLineEndsWith(TScan scan, const char* begin, size_t length, uint32_t* ends, size_t room,
                        size_t& scanned) {
    const TScanState state{begin, length, ends, room};
    switch (scan) {
#ifdef STRANDWISE_X86
    case TScan::Avx2: return ScanAvx2(state, scanned);
    case TScan::Sse2: return ScanSse2(state, scanned);
#endif
    // Also takes the vector scans where they are not compiled in, which is harmless to the result
    // as all scans give the same offsets.
    default: return ScanWords(state, scanned);
    }
}

size_t FindLineEnds(const char* begin, size_t length, uint32_t* ends, size_t room, size_t& scanned) {
    return FindLineEndsWith(Best(), begin, length, ends, room, scanned);
}

} // namespace LineIndex
