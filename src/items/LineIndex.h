#pragma once

#include <cstddef>
#include <cstdint>

// Finds every line feed of a block of bytes in one scan, so that a reader cuts a whole buffer into
// lines at once instead of searching anew for each line. The scan reads only the bytes it is
// given: the tail that does not fill a vector is looked at one byte at a time.
namespace LineIndex {

// The ways of scanning; every one gives the same offsets.
enum class TScan { Word, Sse2, Avx2 };

// Whether this processor can run the scan.
bool Available(TScan scan);
// The fastest scan this processor runs, chosen once.
TScan Best();

// Writes the offset from begin of every LF in [begin, begin + length) to ends, in order, and
// returns how many there are, at most room; length fits 32 bits. scanned := how far the offsets
// written tell every LF: length, or when room ran out, the offset of the first LF left out.
size_t FindLineEnds(const char* begin, size_t length, uint32_t* ends, size_t room, size_t& scanned);
// The same with a given scan, which must be available.
size_t FindLineEndsWith(TScan scan, const char* begin, size_t length, uint32_t* ends, size_t room,
                        size_t& scanned);

} // namespace LineIndex
