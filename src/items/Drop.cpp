#include "items/Drop.h"

#include "framework/ItemRegistry.h"

TDropItem::TDropItem() {
    SetTitle(" Drop");
    SetInitialSize(72, 67);
    LinkPoint1 = AddPort(TLinkPointType::lptInputMultiple, "inout", "", 16, 40, 40, 17);
}

void TDropItem::RunPass(bool& done) {
    if (!LinkPoint1->IsLinked()) return;
    done = IsFinalState(Pull(LinkPoint1, FDiscarded));
}

TFlowState TDropItem::GetData(TLinkPoint* /*port*/, std::string& /*data*/) {
    return TFlowState::OutOfItems;
}

void RegisterDropItem(TItemRegistry& registry) {
    registry.Register<TDropItem>("Drop", "Don't process input any further", TItemCategory::Other, 900);
}
