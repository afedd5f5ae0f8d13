#pragma once

#include <cstdint>
#include <string>

// How far a reading item has got in a run: the bytes it has handed out and, for a file (not a
// pipe, a terminal or another stream without a size), the file's size.
struct TReadProgress {
    uint64_t Bytes = 0;
    bool Sized = false;
    uint64_t Size = 0;
    // What the reader is known to cover: the size, or what has been read beyond it (a file that
    // grew, a stream).
    uint64_t Extent() const { return Sized && Size > Bytes ? Size : Bytes; }
};

// The figures shown for a reader after seconds of reading: the share read (files only), the
// average rate and, at that rate, the time left (files only).
struct TReadFigure {
    TReadProgress Progress;
    double Fraction = 0;     // 0 to 1; 0 for a stream
    int Percent = 0;         // the fraction in whole percent, rounded down: 100 only at the end
    double Rate = -1;        // bytes per second; -1 before any time has passed
    double SecondsLeft = -1; // -1 for a stream, or while the rate is unknown or 0
};

TReadFigure ReadFigureOf(const TReadProgress& progress, double seconds);

// "512 bytes", "1.50 KiB", "20.3 MiB", "150 MiB", "1.86 GiB".
std::string ByteCountText(double bytes);
// "8 s", "2 min 05 s", "1 h 03 min"; whole seconds rounded up.
std::string DurationText(double seconds);
// What the reading item's title shows: "42% read", or "1.20 GiB read" for a stream.
std::string ReadFigureShortText(const TReadFigure& figure);
// The whole figure: "840 MiB of 1.86 GiB (44%), 150 MiB/s, 8 s left"; for a stream
// "1.20 GiB read, 150 MiB/s".
std::string ReadFigureText(const TReadFigure& figure);
