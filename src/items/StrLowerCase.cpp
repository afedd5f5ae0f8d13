#include "items/StrLowerCase.h"

#include "framework/ItemRegistry.h"

TStrLowercase::TStrLowercase() {
    SetTitle(" Lowercase");
}

void TStrLowercase::ConvertString(const std::string& text, std::string& result) const {
    result.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        result[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

void RegisterStrLowercase(TItemRegistry& registry) {
    registry.Register<TStrLowercase>("Lowercase", "Converts all characters in a string to lowercase",
                                     TItemCategory::StringOperations, 25);
}
