#pragma once

#include <cstddef>
#include <string>

// text with every ASCII letter from first to first + 25 in the other case, into result; every
// other byte stays. Without a branch and over raw pointers, so the compiler vectorises the loop:
// a letter differs from its other case in bit 5 only.
inline void FlipAsciiCase(const std::string& text, char first, std::string& result) {
    result.resize(text.size());
    const unsigned char* __restrict in = reinterpret_cast<const unsigned char*>(text.data());
    unsigned char* __restrict out = reinterpret_cast<unsigned char*>(&result[0]);
    const unsigned char from = static_cast<unsigned char>(first);
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = in[i];
        out[i] = static_cast<unsigned char>(c ^ ((static_cast<unsigned char>(c - from) < 26) << 5));
    }
}
