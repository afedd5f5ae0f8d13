#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"
#include "regexp/RegExp.h"
#include "regexp/RegExpSettings.h"

// Passes each entry of its input on with the pattern's matches replaced, on demand: one pull from
// its input for each pull from its output, the flow state passed on unchanged.
class TReplaceItem : public TBaseItem {
public:
    static constexpr const char* KindName = "replace";
    TReplaceItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TReplaceItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    void ItemDeleting() override;
    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;
    std::string OverBudgetText(const std::string& limit) const override;

    // The replacement text, lines separated by CR LF.
    const std::string& ReplaceText() const { return FReplaceText; }
    void SetReplaceText(const std::string& text);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wrap);

    TRegExpSettings Pattern{this, true};
    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;

private:
    TRegExp FEngine;
    std::string FReplaceText;
    bool FWordWrap = false;
    bool FFinished = false;
    std::string FInput; // reused for every pull
};

class TItemRegistry;
void RegisterReplaceItem(TItemRegistry& registry);
