#include "cli/ProgressLine.h"

#include <sys/ioctl.h>

size_t TProgressLine::Width() const {
    struct winsize size {};
    // One column less than the terminal has: a text that fills the last one wraps on some.
    if (::ioctl(FHandle, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col - 1u;
    return 79;
}

void TProgressLine::Show(std::string text) {
    if (text.size() > Width()) text.resize(Width());
    const size_t shown = text.size();
    if (shown < FShown) text.append(FShown - shown, ' ');
    FOut << '\r' << text << std::flush;
    FShown = shown;
}

void TProgressLine::Erase() {
    if (FShown == 0) return;
    FOut << '\r' << std::string(FShown, ' ') << '\r' << std::flush;
    FShown = 0;
}
