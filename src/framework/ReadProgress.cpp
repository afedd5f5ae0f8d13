/*
 * Works out a reader's figures in ReadFigureOf and turns them into text in the other functions,
 * which measure nothing themselves. A negative Rate or SecondsLeft means unknown, and
 * ReadFigureText leaves that part out.
 */
#include "framework/ReadProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

template <class... TArgs> std::string Format(const char* format, TArgs... args) {
    // snprintf cuts anything beyond 63 characters instead of overrunning the buffer.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

TReadFigure ReadFigureOf(const TReadProgress& progress, double seconds) {
    TReadFigure figure;
    figure.Progress = progress;
    const double bytes = static_cast<double>(progress.Bytes);
    if (progress.Sized) {
        const double size = static_cast<double>(progress.Size);
        // An empty file counts as wholly read, which also avoids dividing by zero.
        figure.Fraction = size > 0 ? std::min(1.0, bytes / size) : 1.0;
        // The byte counts decide on 100, since the fraction of a huge file may round to 1.0 just
        // before its end; the cap then holds it at 99.
        figure.Percent = progress.Bytes >= progress.Size ? 100 : std::min(99, int(figure.Fraction * 100));
    }
    if (seconds > 0) figure.Rate = bytes / seconds;
    // A file that grew can have Bytes above Size, where the unsigned subtraction would wrap; that
    // case gives 0 seconds left. A rate of 0 leaves the time unknown.
    if (progress.Sized && figure.Rate > 0)
        figure.SecondsLeft = progress.Bytes >= progress.Size
                                 ? 0
                                 : static_cast<double>(progress.Size - progress.Bytes) / figure.Rate;
    return figure;
}

std::string ByteCountText(double bytes) {
    static const char* const Units[] = {"KiB", "MiB", "GiB", "TiB", "PiB"};
    if (bytes < 1024) return Format("%.0f bytes", bytes);
    int unit = 0;
    bytes /= 1024;
    // 1536 bytes become 1.5 and show as "1.50 KiB"; from PiB on the number just grows.
    while (bytes >= 1024 && unit < 4) {
        bytes /= 1024;
        ++unit;
    }
    // Three figures, so that the text keeps its width while it changes.
    return Format(bytes < 10 ? "%.2f %s" : bytes < 100 ? "%.1f %s" : "%.0f %s", bytes, Units[unit]);
}

std::string DurationText(double seconds) {
    // Rounding up comes before the split into units, so 59.5 gives "1 min 00 s" and never "60 s".
    const double whole = std::ceil(std::max(0.0, seconds));
    if (whole < 60) return Format("%.0f s", whole);
    // A very low rate can give an estimate too large for long long, and converting that would be
    // undefined, so it is capped first.
    const long long total = whole < 1e15 ? static_cast<long long>(whole) : 1000000000000000LL;
    if (total < 3600) return Format("%lld min %02lld s", total / 60, total % 60);
    return Format("%lld h %02lld min", total / 3600, total / 60 % 60);
}

std::string ReadFigureShortText(const TReadFigure& figure) {
    if (figure.Progress.Sized) return Format("%d%% read", figure.Percent);
    return ByteCountText(static_cast<double>(figure.Progress.Bytes)) + " read";
}

std::string ReadFigureText(const TReadFigure& figure) {
    const TReadProgress& progress = figure.Progress;
    std::string text = ByteCountText(static_cast<double>(progress.Bytes));
    if (progress.Sized)
        text +=
            " of " + ByteCountText(static_cast<double>(progress.Size)) + Format(" (%d%%)", figure.Percent);
    else
        text += " read";
    if (figure.Rate >= 0) text += ", " + ByteCountText(figure.Rate) + "/s";
    if (figure.SecondsLeft >= 0) text += ", " + DurationText(figure.SecondsLeft) + " left";
    return text;
}
