#include "items/MultiInputItem.h"

namespace {

const TPortListItem::TPortListStyle InputStyle = {TLinkPointType::lptInputMultiple, 8, "input", "input",
                                                  "inputs"};

} // namespace

TMultiInputItem::TMultiInputItem() : TPortListItem(InputStyle, Geometry()) {
    lpOutput = DeclaredPort("output");
}

const TKindGeometry& TMultiInputItem::Geometry() {
    static const TKindGeometry geometry = {
        {135, HeightFor(FirstListPorts)}, // size
        {135, HeightFor(FirstListPorts)}, // minimum
        NoLimit,                          // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptOutputMultiple, "output", "output", {72, 40, 57, 17}},
        },
    };
    return geometry;
}

void TMultiInputItem::RunStart() {
    TPortListItem::RunStart();
    Held = false;
    LiveInputs.clear();
    for (TLinkPoint* input : Inputs())
        if (input->IsLinked()) LiveInputs.push_back(input);
}

void TMultiInputItem::RunEnd() {
    TPortListItem::RunEnd();
    LiveInputs.clear();
}

// The held entry is the last one only when no input is left that could send another.
TFlowState TMultiInputItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!Held) return LiveInputs.empty() ? TFlowState::OutOfItems : TFlowState::NoneYet;
    // Swapping hands the consumer the entry and gives the next pull the consumer's old buffer.
    data.swap(Entry);
    Held = false;
    return LiveInputs.empty() ? TFlowState::LastItem : TFlowState::OneItem;
}
