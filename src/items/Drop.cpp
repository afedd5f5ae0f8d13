/*
 * Pulls one answer per pass through its single port and is done once that answer is a final state.
 */
#include "items/Drop.h"

#include "framework/ItemRegistry.h"

TDropItem::TDropItem() : TBaseItem(Geometry()) {
    SetTitle(" Drop");
    LinkPoint1 = DeclaredPort("inout");
}

const TKindGeometry& TDropItem::Geometry() {
    static const TKindGeometry geometry = {
        {72, 67}, // size
        NoLimit,  // minimum
        NoLimit,  // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "inout", "", {16, 40, 40, 17}},
        },
    };
    return geometry;
}

void TDropItem::RunPass(bool& done) {
    // Without a link, done keeps the value the caller gave it.
    if (!LinkPoint1->IsLinked()) return;
    done = IsFinalState(Pull(LinkPoint1, FDiscarded));
}

// The port only takes entries in, so a pull from this item ends at once.
TFlowState TDropItem::GetData(TLinkPoint* /*port*/, std::string& /*data*/) {
    return TFlowState::OutOfItems;
}

void RegisterDropItem(TItemRegistry& registry) {
    registry.Register<TDropItem>("Drop", "Don't process input any further", TItemCategory::Other, 900);
}
