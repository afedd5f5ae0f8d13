#pragma once

#include "framework/BaseItem.h"

// A multi-line text handed out whole, with OnlyItem, to whatever pulls its output.
class TConstantItem : public TBaseItem {
public:
    static constexpr const char* KindName = "const";
    TConstantItem();
    const char* ClassName() const override { return "TConstantItem"; }

    void SaveToNode(TXmlElement& element) override;
    void LoadFromNode(const TXmlElement& element) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wrap);

    TLinkPoint* LinkPoint1;

private:
    std::string FText;
    bool FWordWrap = false;
};

class TItemRegistry;
void RegisterConstantItem(TItemRegistry& registry);
