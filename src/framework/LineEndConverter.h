#pragma once

#include <cstddef>
#include <string>

// The line ends a writer gives what it writes, in the order of its settings list.
enum class TLineEnds {
    Keep = 0, // every byte as it comes
    Lf = 1,
    CrLf = 2,
};

// Rewrites the line ends of a stream that comes in pieces. A line end is an LF together with the CR
// right before it, if there is one: the rule by which a file is read line by line. A CR that no LF
// follows ends no line and stays as it is, so CR CR LF becomes CR LF with Lf. The CR of a CR LF
// may end one piece and its LF begin the next: a CR at the end of a piece is held back until the
// next piece, or the end of the stream, tells what it is.
class TLineEndConverter {
public:
    explicit TLineEndConverter(TLineEnds ends = TLineEnds::Keep) : FEnds(ends) {}
    // A new stream, with these line ends.
    void Reset(TLineEnds ends);
    TLineEnds LineEnds() const { return FEnds; }
    // Appends the piece to out, its line ends rewritten.
    void Convert(const char* data, size_t size, std::string& out);
    // The stream ended: appends what was held back.
    void Finish(std::string& out);

private:
    TLineEnds FEnds;
    bool FHeldCr = false;
};
