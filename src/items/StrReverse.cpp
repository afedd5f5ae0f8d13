#include "items/StrReverse.h"

#include "framework/ItemRegistry.h"

#include <cstring>

namespace {

bool InRange(const std::string& text, size_t at, unsigned char low, unsigned char high) {
    if (at >= text.size()) return false;
    auto c = static_cast<unsigned char>(text[at]);
    return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence at `at`, or 1 for a byte that starts none: such a
// byte counts as a character of its own.
size_t Utf8Length(const std::string& text, size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xC2 && lead <= 0xDF) return InRange(text, at + 1, 0x80, 0xBF) ? 2 : 1;
    unsigned char low = 0x80, high = 0xBF;
    size_t length = 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 1;
    }
    if (!InRange(text, at + 1, low, high)) return 1;
    for (size_t i = 2; i < length; ++i)
        if (!InRange(text, at + i, 0x80, 0xBF)) return 1;
    return length;
}

// The length of the unit at `at` that must keep its byte order: CR LF, a UTF-8 character or a byte.
size_t UnitLength(const std::string& text, size_t at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return 2;
    if (static_cast<unsigned char>(text[at]) < 0x80) return 1;
    return Utf8Length(text, at);
}

} // namespace

TStrReverseItem::TStrReverseItem() {
    SetTitle(" Reverse string");
}

void TStrReverseItem::ConvertString(const std::string& text, std::string& result) const {
    result.resize(text.size());
    size_t end = text.size();
    for (size_t at = 0; at < text.size();) {
        size_t length = UnitLength(text, at);
        end -= length;
        std::memcpy(&result[end], &text[at], length);
        at += length;
    }
}

void RegisterStrReverseItem(TItemRegistry& registry) {
    registry.Register<TStrReverseItem>("strrev", "Reverse string", "Reverses strings from front to back", 2,
                                       10);
}
