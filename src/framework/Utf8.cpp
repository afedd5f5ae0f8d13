#include "framework/Utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length a lead byte announces and the allowed range of its first continuation byte, which
// is what rules out overlong forms, surrogates and values above U+10FFFF.
struct TLead {
    size_t Length;
    unsigned char Low, High;
};

TLead LeadOf(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c == 0xED) return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Length of the multi-byte sequence at text, or 0 when it is not well formed.
size_t MultiByteLength(const unsigned char* text, size_t available) {
    const TLead lead = LeadOf(text[0]);
    if (lead.Length == 0 || lead.Length > available) return 0;
    if (text[1] < lead.Low || text[1] > lead.High) return 0;
    for (size_t i = 2; i < lead.Length; ++i)
        if (!IsContinuation(text[i])) return 0;
    return lead.Length;
}

// Most texts are ASCII: the length of the leading run of ASCII bytes, found in wide steps (it
// may stop short of the first byte with its high bit set).
size_t AsciiRun(const unsigned char* bytes, size_t length) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= length; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        if (_mm_movemask_epi8(chunk) != 0) return i;
    }
#endif
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if ((word & 0x8080808080808080ull) != 0) return i;
    }
    return i;
}

} // namespace

size_t Utf8SequenceLength(const char* text, size_t available) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if (available == 0 || bytes[0] < 0x80) return 1;
    const size_t length = MultiByteLength(bytes, available);
    return length ? length : 1;
}

size_t Utf8AnnouncedLength(unsigned char lead) {
    const size_t length = LeadOf(lead).Length;
    return length ? length : 1;
}

bool IsValidUtf8(const char* text, size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        i += AsciiRun(bytes + i, length - i);
        if (i == length) break;
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const size_t sequence = MultiByteLength(bytes + i, length - i);
        if (sequence == 0) return false;
        i += sequence;
    }
    return true;
}
