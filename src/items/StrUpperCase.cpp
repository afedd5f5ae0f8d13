#include "items/StrUpperCase.h"

#include "framework/ItemRegistry.h"

TStrUpperCase::TStrUpperCase() {
    SetTitle(" Uppercase");
}

void TStrUpperCase::ConvertString(const std::string& text, std::string& result) const {
    result.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        result[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

void RegisterStrUpperCase(TItemRegistry& registry) {
    registry.Register<TStrUpperCase>("Uppercase", "Converts all characters in a string to uppercase",
                                     TItemCategory::StringOperations, 20);
}
