#pragma once

#include <ostream>
#include <string>

// One line on a terminal, rewritten in place: a text goes over the one before it (a carriage
// return, the text, and blanks over the rest of a longer one), cut to the terminal's width so
// that it never wraps onto a line of its own. Erase blanks it and leaves the cursor at its start,
// so that the next line written takes its place.
class TProgressLine {
public:
    // handle: the terminal out is written to, asked for its width.
    TProgressLine(std::ostream& out, int handle) : FOut(out), FHandle(handle) {}

    void Show(std::string text);
    void Erase();

private:
    size_t Width() const;

    std::ostream& FOut;
    int FHandle;
    size_t FShown = 0; // the length of the text on the line
};
