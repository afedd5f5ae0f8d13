/*
 * Narrows a range from both ends of an entry and copies what is left.
 */
#include "items/StrTrim.h"

#include "framework/ItemRegistry.h"

namespace {

bool IsBlank(char c) {
    // Where char is signed, bytes from 0x80 up would be negative without the cast and UTF-8 text
    // would be trimmed.
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

TStrTrimItem::TStrTrimItem() {
    SetTitle(" Trim");
}

void TStrTrimItem::ConvertString(const std::string& text, std::string& result) const {
    size_t first = 0;
    size_t end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    result.assign(text, first, end - first);
}

void RegisterStrTrimItem(TItemRegistry& registry) {
    registry.Register<TStrTrimItem>("Trim", "Trims whitespace at the front and back of strings",
                                    TItemCategory::StringOperations, 30);
}
