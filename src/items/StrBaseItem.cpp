/*
 * Hands a stream through one entry at a time: GetData pulls an entry, has the derived kind convert
 * it and returns the state it got. RunPass moves no data and only reports, through FFinished, that
 * the input has ended or the consumer is gone.
 */
#include "items/StrBaseItem.h"

TStrBaseItem::TStrBaseItem() : TBaseItem(Geometry()) {
    lpInput = DeclaredPort("input");
    lpOutput = DeclaredPort("output");
    PassesOn = true;
}

const TKindGeometry& TStrBaseItem::Geometry() {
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

void TStrBaseItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TStrBaseItem::RunStart() {
    TBaseItem::RunStart();
    FFinished = !lpInput->IsLinked();
}

void TStrBaseItem::RunPass(bool& done) {
    done = FFinished || ConsumerGone(lpOutput);
}

TFlowState TStrBaseItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    FText.clear();
    TFlowState state = Pull(lpInput, FText);
    FFinished = IsFinalState(state);
    // FText and data are separate buffers, so a conversion may resize its result while still
    // reading the text.
    if (CarriesData(state)) ConvertString(FText, data);
    return state;
}
