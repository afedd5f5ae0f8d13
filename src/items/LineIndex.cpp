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
    while (mask) {
        ends[count++] = base + static_cast<uint32_t>(__builtin_ctzll(mask));
        mask &= mask - 1;
    }
    return count;
}

size_t ScanBytes(const char* begin, size_t from, size_t length, uint32_t* ends, size_t count) {
    for (size_t at = from; at < length; ++at)
        if (begin[at] == LineFeed) ends[count++] = static_cast<uint32_t>(at);
    return count;
}

// Eight bytes at a time: a byte of the word that equals LF gets its top bit set, exactly (no
// borrow runs into the next byte, as the shorter test for a zero byte would let it).
size_t ScanWords(const char* begin, size_t length, uint32_t* ends) {
    constexpr uint64_t Ones = 0x0101010101010101ull;
    constexpr uint64_t Low7 = 0x7f7f7f7f7f7f7f7full;
    size_t count = 0;
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        uint64_t word;
        std::memcpy(&word, begin + at, 8);
        const uint64_t x = word ^ (Ones * static_cast<unsigned char>(LineFeed));
        const uint64_t hits = ~(((x & Low7) + Low7) | x | Low7);
        if (!hits) continue;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        uint64_t mask = hits;
        while (mask) {
            ends[count++] = static_cast<uint32_t>(at + (static_cast<unsigned>(__builtin_ctzll(mask)) >> 3));
            mask &= mask - 1;
        }
#else
        count = ScanBytes(begin, at, at + 8, ends, count);
#endif
    }
    return ScanBytes(begin, at, length, ends, count);
}

#ifdef STRANDWISE_X86

__attribute__((target("sse2"))) inline uint64_t Sse2Mask(const char* at, __m128i lineFeeds) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
}

__attribute__((target("sse2"))) size_t ScanSse2(const char* begin, size_t length, uint32_t* ends) {
    const __m128i lineFeeds = _mm_set1_epi8(LineFeed);
    size_t count = 0;
    size_t at = 0;
    // 64 bytes a step: one test of the joined mask where most blocks hold at most one line end.
    for (; at + 64 <= length; at += 64) {
        const uint64_t mask = Sse2Mask(begin + at, lineFeeds) | Sse2Mask(begin + at + 16, lineFeeds) << 16 |
                              Sse2Mask(begin + at + 32, lineFeeds) << 32 |
                              Sse2Mask(begin + at + 48, lineFeeds) << 48;
        count = EmitBits(mask, static_cast<uint32_t>(at), ends, count);
    }
    for (; at + 16 <= length; at += 16)
        count = EmitBits(Sse2Mask(begin + at, lineFeeds), static_cast<uint32_t>(at), ends, count);
    return ScanBytes(begin, at, length, ends, count);
}

__attribute__((target("avx2"))) inline uint64_t Avx2Mask(const char* at, __m256i lineFeeds) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, lineFeeds)));
}

__attribute__((target("avx2"))) size_t ScanAvx2(const char* begin, size_t length, uint32_t* ends) {
    const __m256i lineFeeds = _mm256_set1_epi8(LineFeed);
    size_t count = 0;
    size_t at = 0;
    for (; at + 64 <= length; at += 64) {
        const uint64_t mask = Avx2Mask(begin + at, lineFeeds) | Avx2Mask(begin + at + 32, lineFeeds) << 32;
        count = EmitBits(mask, static_cast<uint32_t>(at), ends, count);
    }
    if (at + 32 <= length) {
        count = EmitBits(Avx2Mask(begin + at, lineFeeds), static_cast<uint32_t>(at), ends, count);
        at += 32;
    }
    return ScanBytes(begin, at, length, ends, count);
}

#endif

TScan ChooseBest() {
#ifdef STRANDWISE_X86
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

size_t FindLineEndsWith(TScan scan, const char* begin, size_t length, uint32_t* ends) {
    switch (scan) {
#ifdef STRANDWISE_X86
    case TScan::Avx2: return ScanAvx2(begin, length, ends);
    case TScan::Sse2: return ScanSse2(begin, length, ends);
#endif
    default: return ScanWords(begin, length, ends);
    }
}

size_t FindLineEnds(const char* begin, size_t length, uint32_t* ends) {
    return FindLineEndsWith(Best(), begin, length, ends);
}

} // namespace LineIndex
