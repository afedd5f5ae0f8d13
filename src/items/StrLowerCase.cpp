/*
 * Supplies the lowercase conversion for the shared string stream by handing each entry to the
 * common ASCII case routine.
 */
#include "items/StrLowerCase.h"

#include "framework/ItemRegistry.h"
#include "items/AsciiCase.h"

TStrLowercase::TStrLowercase() {
    SetTitle(" Lowercase");
}

void TStrLowercase::ConvertString(const std::string& text, std::string& result) const {
    // The 'A' selects the capitals as the letters to change.
    FlipAsciiCase(text, 'A', result);
}

void RegisterStrLowercase(TItemRegistry& registry) {
    registry.Register<TStrLowercase>("Lowercase", "Converts all characters in a string to lowercase",
                                     TItemCategory::StringOperations, 25);
}
