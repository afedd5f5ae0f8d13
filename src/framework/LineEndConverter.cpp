/*
 * Searches for each LF with memchr and copies the text between in whole runs; FHeldCr alone
 * carries over from one piece to the next.
 */
#include "framework/LineEndConverter.h"

#include <cstring>

void TLineEndConverter::Reset(TLineEnds ends) {
    FEnds = ends;
    FHeldCr = false;
}

void TLineEndConverter::Convert(const char* data, size_t size, std::string& out) {
    if (FEnds == TLineEnds::Keep) {
        out.append(data, size);
        return;
    }
    // Returns before FHeldCr is cleared, so an empty piece between a CR and its LF changes
    // nothing.
    if (size == 0) return;
    // A CR held back before an LF is part of the line end the loop writes for that LF.
    if (FHeldCr && data[0] != '\n') out += '\r';
    FHeldCr = false;
    const char* const lineEnd = FEnds == TLineEnds::CrLf ? "\r\n" : "\n";
    const char* const end = data + size;
    const char* from = data;
    while (const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from))) {
        const char* lf = static_cast<const char*>(found);
        // The lf > from test keeps lf[-1] inside the piece when it begins with an LF.
        out.append(from, lf > from && lf[-1] == '\r' ? lf - 1 : lf);
        out += lineEnd;
        from = lf + 1;
    }
    const char* rest = end;
    // With Lf, "a\r" then "\nb" gives "a", then "\nb".
    if (from < end && end[-1] == '\r') {
        FHeldCr = true;
        --rest;
    }
    out.append(from, rest);
}

void TLineEndConverter::Finish(std::string& out) {
    if (FHeldCr) out += '\r';
    FHeldCr = false;
}
