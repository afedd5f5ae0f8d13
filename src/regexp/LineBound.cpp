#include "regexp/LineBound.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int NoChar = -1;  // a class member that is a set (\d, \w), no single character
constexpr int Refused = -2; // nothing this test lets through

bool IsLineEnd(int c) {
    return c == '\n' || c == '\r';
}

// An escape that stands for one character that is not a line end, or a set of such characters:
// the character, NoChar for a set, Refused for anything else.
int EscapedChar(unsigned char c) {
    if (c == 'd' || c == 'w') return NoChar;
    if (c == 't') return '\t';
    if (c == 'f') return '\f';
    if (c == 'e') return 0x1b;
    if (c == 'a') return 0x07;
    if (c < 0x80 && std::ispunct(c)) return c;
    return Refused;
}

// Checks the class that opens at pattern[at] (just after its "["); at := the index after its "]".
bool ClassMatchesWithinLines(const std::string& pattern, size_t& at) {
    // A negated class matches line ends; "[]" is an empty class and "[^]" any character, so a
    // class that begins with "]" is refused rather than read either way.
    if (at >= pattern.size() || pattern[at] == '^' || pattern[at] == ']') return false;
    int previous = Refused; // the last single character, which may begin a range
    while (at < pattern.size()) {
        const unsigned char c = static_cast<unsigned char>(pattern[at++]);
        if (c == ']') return true;
        int member = c;
        if (c == '[') return false; // a POSIX class, or a "[" that might open one
        if (c == '\\') {
            if (at >= pattern.size()) return false;
            member = EscapedChar(static_cast<unsigned char>(pattern[at++]));
            if (member == Refused) return false;
        } else if (c >= 0x80) {
            member = NoChar; // part of a multi-byte character: never a range's end here
        } else if (c == '-' && previous >= 0 && at < pattern.size() && pattern[at] != ']') {
            // A range: both ends must be single ASCII characters with no line end between them.
            const unsigned char next = static_cast<unsigned char>(pattern[at++]);
            int last = next;
            if (next == '\\') {
                if (at >= pattern.size()) return false;
                last = EscapedChar(static_cast<unsigned char>(pattern[at++]));
            } else if (next >= 0x80 || next == '[') {
                return false;
            }
            if (last < 0 || last < previous) return false;
            if ((previous <= '\n' && last >= '\n') || (previous <= '\r' && last >= '\r')) return false;
            previous = Refused;
            continue;
        } else if (c == '-' && previous == NoChar && at < pattern.size() && pattern[at] != ']') {
            return false; // "\d-z": a hyphen after a set, read one way or another
        }
        if (IsLineEnd(member)) return false;
        previous = member;
    }
    return false; // no closing "]"
}

} // namespace

bool MatchesWithinLines(const std::string& pattern) {
    for (size_t at = 0; at < pattern.size();) {
        const unsigned char c = static_cast<unsigned char>(pattern[at++]);
        switch (c) {
        case '\n':
        case '\r':
        case '^':
        case '$':
        case '.': return false;
        case '[':
            if (!ClassMatchesWithinLines(pattern, at)) return false;
            break;
        case '(':
            // Only plain and non-capturing groups: "(?" opens lookarounds, named groups, inline
            // options and more, "(*" a verb.
            if (at < pattern.size() && pattern[at] == '*') return false;
            if (at < pattern.size() && pattern[at] == '?') {
                if (at + 1 >= pattern.size() || pattern[at + 1] != ':') return false;
                at += 2;
            }
            break;
        case '\\':
            if (at >= pattern.size() || EscapedChar(static_cast<unsigned char>(pattern[at++])) == Refused)
                return false;
            break;
        default: break; // literals, ")", "|", quantifiers and braces
        }
    }
    return true;
}
