#pragma once

#include "items/StrBaseItem.h"

// Turns the ASCII letters a to z of every entry into capitals; every other byte stays.
class TStrUpperCase : public TStrBaseItem {
public:
    static constexpr const char* KindName = "struppercase";
    TStrUpperCase();
    const char* ClassName() const override { return "TStrUpperCase"; }
    void ConvertString(const std::string& text, std::string& result) const override;
};

class TItemRegistry;
void RegisterStrUpperCase(TItemRegistry& registry);
