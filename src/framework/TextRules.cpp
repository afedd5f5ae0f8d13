/*
 * Turns the bytes of a text file into UTF-8, evens out line ends and decides how much of a growing
 * text can be shown. Bytes that pass the UTF-8 check are kept as they are; otherwise each one is
 * mapped to a code point and encoded on its own. The functions share no state and leave their
 * argument unchanged.
 */
#include "framework/TextRules.h"

#include "framework/Utf8.h"

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252.
const unsigned short Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough because no code passed in exceeds 0x2122: byte 0x80 maps to 0x20AC and
// comes out as E2 82 AC.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string LineEndsToLf(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR before an LF is dropped and the LF is copied on the next round, so "a\r\nb\rc"
        // becomes "a\nb\nc".
        if (text[i] != '\r')
            lines += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            lines += '\n';
    }
    return lines;
}

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char c : text) {
        const unsigned code = (c >= 0x80 && c < 0xA0) ? Cp1252High[c - 0x80] : c;
        AppendUtf8(out, code);
    }
    return out;
}

std::string TextFromFileBytes(const std::string& bytes) {
    return IsValidUtf8(bytes.data(), bytes.size()) ? bytes : Windows1252ToUtf8(bytes);
}

size_t ShowableLength(const std::string& text, bool final) {
    size_t n = text.size();
    if (final || n == 0) return n;
    if (text[n - 1] == '\r') --n;
    size_t lead = n;
    // Walks back over continuation bytes to the possible lead byte: for 'a' E2 82, lead stops at
    // 2, and 1 + 3 > 3 holds back everything from index 1.
    while (lead > 0 && n - lead < 4 && IsContinuation(text[lead - 1]))
        --lead;
    if (lead > 0 && lead - 1 + Utf8AnnouncedLength(static_cast<unsigned char>(text[lead - 1])) > n)
        return lead - 1;
    return n;
}
