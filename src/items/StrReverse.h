#pragma once

#include "items/StrBaseItem.h"

// Reverses every entry from back to front, keeping each line break CR LF and each multi-byte
// UTF-8 character whole.
class TStrReverseItem : public TStrBaseItem {
public:
    static constexpr const char* KindName = "strrev";
    TStrReverseItem();
    const char* ClassName() const override { return "TStrReverseItem"; }
    void ConvertString(const std::string& text, std::string& result) const override;
};

class TItemRegistry;
void RegisterStrReverseItem(TItemRegistry& registry);
