#pragma once

#include <cstddef>

// A character of this program's text is one well-formed UTF-8 sequence, or one byte that is not
// part of one.

// Length of the well-formed UTF-8 sequence at text (at most available bytes), or 1 when the byte
// there does not start one.
size_t Utf8SequenceLength(const char* text, size_t available);

// The length of the sequence a byte announces when it leads one (2 to 4), else 1: what a text cut
// short may still be waiting for.
size_t Utf8AnnouncedLength(unsigned char lead);

// True when the whole text is well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF.
bool IsValidUtf8(const char* text, size_t length);
