#pragma once

#include "framework/SettingTable.h"
#include "items/EntryRouter.h"
#include "regexp/RegExp.h"
#include "regexp/RegExpSettings.h"

// Routes each entry of its input, unchanged and in order, to "matches" or "doesn't match". It
// holds one entry at a time until the consumer of its port takes it, and drops it when that
// consumer is gone.
class TSelectItem : public TEntryRouterItem {
public:
    static constexpr const char* KindName = "select";
    TSelectItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TSelectItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    TRegExpSettings Pattern{this, false};
    TLinkPoint* lpInput;
    TLinkPoint* lpMatch;
    TLinkPoint* lpNoMatch;

private:
    TLinkPoint* HeldPort() const override { return FHeldMatches ? lpMatch : lpNoMatch; }

    TRegExp FEngine;
    bool FHeldMatches = false;
};

class TItemRegistry;
void RegisterSelectItem(TItemRegistry& registry);
