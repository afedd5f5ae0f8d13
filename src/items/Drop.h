#pragma once

#include "framework/BaseItem.h"

// A sink that pulls its input to the end and throws every entry away, so that the items above an
// output nothing else uses can finish.
class TDropItem : public TBaseItem {
public:
    static constexpr const char* KindName = "drop";
    TDropItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TDropItem"; }

    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    TLinkPoint* LinkPoint1;

private:
    std::string FDiscarded; // reused from pass to pass
};

class TItemRegistry;
void RegisterDropItem(TItemRegistry& registry);
