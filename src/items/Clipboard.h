#pragma once

#include "framework/BaseItem.h"

// The clipboard through one port: linked to an output it folds that input and puts it on the
// clipboard once, when complete; linked to an input it offers the clipboard's text afresh on every
// pull.
class TClipboardItem : public TBaseItem {
public:
    static constexpr const char* KindName = "clipboard";
    TClipboardItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TClipboardItem"; }
    bool ReachesOutside() const override { return true; }

    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    // The "Empty clipboard" button; works at any time.
    void EmptyClipboard();

    TLinkPoint* LinkPoint1;

private:
    std::string FEntry; // reused for every pull
};

class TItemRegistry;
void RegisterClipboardItem(TItemRegistry& registry);
