/*
 * Finds the first NUL in an XML document's raw bytes, written either as itself or as a character
 * reference, and words its position for the user. TUnits first settles the width and byte order,
 * so that the zero bytes inside wide characters are not taken for NULs. FindNul then walks the
 * units once, tracking line, column and whether it is inside a comment or CDATA section, where a
 * reference is plain text and does not count.
 */
#include "xml/NulScan.h"

#include <cstdint>

namespace {

// The document's code units, as its byte order mark or its first "<" shows them.
class TUnits {
public:
    // Keeps a reference to bytes, so the string must outlive this object.
    explicit TUnits(const std::string& bytes) : FBytes(bytes) { Detect(); }

    // Rounds down: an incomplete unit at the end is left out, so operator[] stays within the bytes
    // for every index below Count.
    size_t Count() const { return (FBytes.size() - FStart) / FWidth; }
    uint32_t operator[](size_t index) const {
        uint32_t unit = 0;
        const size_t at = FStart + index * FWidth;
        for (size_t i = 0; i < FWidth; ++i) {
            // Takes the most significant byte first in either order. For the little-endian pair 3C
            // 00 it reads 00, then 3C, giving 0x3C.
            const uint32_t byte = static_cast<unsigned char>(FBytes[at + (FBigEndian ? i : FWidth - 1 - i)]);
            unit = unit << 8 | byte;
        }
        return unit;
    }
    // Whether the units from index spell the ASCII text.
    bool Spell(size_t index, const char* text) const {
        for (size_t i = 0; text[i]; ++i)
            if (index + i >= Count() || (*this)[index + i] != static_cast<unsigned char>(text[i]))
                return false;
        return true;
    }

private:
    bool Starts(const char* bytes, size_t length) const {
        return FBytes.size() >= length && FBytes.compare(0, length, bytes, length) == 0;
    }
    void Set(size_t width, bool bigEndian, size_t start) {
        FWidth = width;
        FBigEndian = bigEndian;
        FStart = start;
    }
    // Four-byte patterns must be tried before the two-byte ones they begin with: FF FE 00 00 also
    // starts with FF FE. The lengths are passed because the patterns contain NULs, which would end
    // a C string.
    void Detect() {
        if (Starts("\xEF\xBB\xBF", 3)) return Set(1, false, 3);
        if (Starts("\xFF\xFE\0\0", 4)) return Set(4, false, 4);
        if (Starts("\0\0\xFE\xFF", 4)) return Set(4, true, 4);
        if (Starts("\xFF\xFE", 2)) return Set(2, false, 2);
        if (Starts("\xFE\xFF", 2)) return Set(2, true, 2);
        if (Starts("<\0\0\0", 4)) return Set(4, false, 0);
        if (Starts("\0\0\0<", 4)) return Set(4, true, 0);
        if (Starts("<\0", 2)) return Set(2, false, 0);
        if (Starts("\0<", 2)) return Set(2, true, 0);
        Set(1, false, 0);
    }

    const std::string& FBytes;
    size_t FWidth = 1;
    bool FBigEndian = false;
    size_t FStart = 0;
};

// The length of a character reference to NUL at index ("&#0;", "&#x000;"); 0 when there is none.
size_t NulReferenceLength(const TUnits& units, size_t index) {
    if (!units.Spell(index, "&#")) return 0;
    size_t at = index + 2;
    if (at < units.Count() && (units[at] == 'x' || units[at] == 'X')) ++at;
    const size_t digits = at;
    while (at < units.Count() && units[at] == '0')
        ++at;
    // At least one zero, and nothing but zeros, must stand before the semicolon. "&#00;" gives 5,
    // while "&#10;" stops at the 1 and gives 0.
    if (at == digits || at >= units.Count() || units[at] != ';') return 0;
    return at + 1 - index;
}

std::string Where(size_t line, size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

bool FindNul(const std::string& document, std::string& reason) {
    const TUnits units(document);
    const char* closing = nullptr; // the end of the comment or CDATA section we are in
    size_t line = 1, column = 1;
    for (size_t i = 0; i < units.Count(); ++i, ++column) {
        const uint32_t unit = units[i];
        // Tested before the comment and CDATA state, because a literal NUL is refused there as
        // well.
        if (unit == 0) {
            reason = "a NUL byte at " + Where(line, column) + "; a structure file cannot hold one";
            return true;
        }
        if (unit == '\n') {
            ++line;
            // The loop's own increment makes this 1 for the first unit of the next line. Columns
            // count code units, not characters.
            column = 0;
        } else if (closing) {
            if (units.Spell(i, closing)) closing = nullptr;
        } else if (units.Spell(i, "<!--")) {
            closing = "-->";
        } else if (units.Spell(i, "<![CDATA[")) {
            closing = "]]>";
        } else if (NulReferenceLength(units, i) > 0) {
            reason = "a NUL character (a reference to character 0) at " + Where(line, column) +
                     "; a structure file cannot hold one";
            return true;
        }
    }
    return false;
}
