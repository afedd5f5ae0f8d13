#include "items/StrReverse.h"

#include "framework/ItemRegistry.h"
#include "framework/Utf8.h"

#include <cstring>

namespace {

// The length of the unit at `at` that must keep its byte order: CR LF, a UTF-8 character or a byte
// that starts no well-formed sequence.
size_t UnitLength(const std::string& text, size_t at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return 2;
    if (static_cast<unsigned char>(text[at]) < 0x80) return 1;
    return Utf8SequenceLength(text.data() + at, text.size() - at);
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
    registry.Register<TStrReverseItem>("Reverse string", "Reverses strings from front to back",
                                       TItemCategory::StringOperations, 10);
}
