#pragma once

#include "items/StrBaseItem.h"

// Removes the bytes 0 to 32 (blanks, tabs, line breaks, control codes) from both ends of every
// entry.
class TStrTrimItem : public TStrBaseItem {
public:
    static constexpr const char* KindName = "strtrim";
    TStrTrimItem();
    const char* ClassName() const override { return "TStrTrimItem"; }
    void ConvertString(const std::string& text, std::string& result) const override;
};

class TItemRegistry;
void RegisterStrTrimItem(TItemRegistry& registry);
