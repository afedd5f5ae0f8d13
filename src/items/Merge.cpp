/*
 * Gathers a whole stream into FMerged, one pull a pass, and offers it as a single value. GetData
 * answers NoneYet until RunPass sets FReady, which happens when the input is done or there is
 * nothing to pull or nobody to pull for.
 */
#include "items/Merge.h"

#include "framework/ItemRegistry.h"

TMergeItem::TMergeItem() : TBaseItem(Geometry()) {
    SetTitle(" Merge");
    lpInput = DeclaredPort("input");
    lpOutput = DeclaredPort("output");
}

const TKindGeometry& TMergeItem::Geometry() {
    static const TKindGeometry geometry = {
        {121, 57}, // size
        NoLimit,   // minimum
        NoLimit,   // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 32, 49, 17}},
            {TLinkPointType::lptOutputMultiple, "output", "output", {64, 32, 49, 17}},
        },
    };
    return geometry;
}

void TMergeItem::ItemDeleting() {
    TBaseItem::ItemDeleting();
    BridgeLinks(lpInput, lpOutput);
}

void TMergeItem::RunStart() {
    TBaseItem::RunStart();
    FMerged.clear();
    FReady = false;
}

void TMergeItem::RunEnd() {
    TBaseItem::RunEnd();
    std::string().swap(FMerged);
}

void TMergeItem::RunPass(bool& done) {
    if (!lpInput->IsLinked() || ConsumerGone(lpOutput)) {
        // With an unlinked input the item still becomes ready, and its consumer gets an empty text
        // as OnlyItem, not OutOfItems.
        FReady = true;
        return;
    }
    // FMerged is not cleared between passes, because it carries the text gathered so far.
    TFlowState state = Pull(lpInput, FMerged);
    CollectInput(state, FMerged, done);
    if (!done) return;
    FReady = true;
}

TFlowState TMergeItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!FReady) return TFlowState::NoneYet;
    // This is a copy, so the text stays here until RunEnd and a repeated request gets the same
    // answer.
    data = FMerged;
    return TFlowState::OnlyItem;
}

void RegisterMergeItem(TItemRegistry& registry) {
    registry.Register<TMergeItem>("Merge", "Transforms a multiple input to single output",
                                  TItemCategory::SingleMultiple, 200);
}
