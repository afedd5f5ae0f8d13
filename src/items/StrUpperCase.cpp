/*
 * Supplies the uppercase conversion for the shared string stream by handing each entry to the
 * common ASCII case routine.
 */
#include "items/StrUpperCase.h"

#include "framework/ItemRegistry.h"
#include "items/AsciiCase.h"

TStrUpperCase::TStrUpperCase() {
    SetTitle(" Uppercase");
}

void TStrUpperCase::ConvertString(const std::string& text, std::string& result) const {
    // The 'a' selects the small letters as the ones to change.
    FlipAsciiCase(text, 'a', result);
}

void RegisterStrUpperCase(TItemRegistry& registry) {
    registry.Register<TStrUpperCase>("Uppercase", "Converts all characters in a string to uppercase",
                                     TItemCategory::StringOperations, 20);
}
