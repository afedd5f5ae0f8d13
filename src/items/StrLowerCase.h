#pragma once

#include "items/StrBaseItem.h"

// Turns the ASCII letters A to Z of every entry into small letters; every other byte stays.
class TStrLowercase : public TStrBaseItem {
public:
    static constexpr const char* KindName = "strlowercase";
    TStrLowercase();
    const char* ClassName() const override { return "TStrLowercase"; }
    void ConvertString(const std::string& text, std::string& result) const override;
};

class TItemRegistry;
void RegisterStrLowercase(TItemRegistry& registry);
