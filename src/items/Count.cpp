#include "items/Count.h"

#include "framework/ItemRegistry.h"

TCountItem::TCountItem() : TBaseItem(Geometry()) {
    SetTitle(" Count");
    lpInput = DeclaredPort("input");
    lpOutput = DeclaredPort("");
    PassesOn = true;
}

const TKindGeometry& TCountItem::Geometry() {
    static const TKindGeometry geometry = {
        {136, 85}, // size
        NoLimit,   // minimum
        NoLimit,   // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 60, 57, 17}},
            {TLinkPointType::lptOutputMultiple, "", "output", {72, 60, 57, 17}},
        },
    };
    return geometry;
}

void TCountItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TCountItem::RunStart() {
    TBaseItem::RunStart();
    FCounters.fill(0);
    FHasCounted = false;
    FFinished = false;
    Changed(iaContent);
}

// The figures are kept as counters and turned into text only when they are shown, so counting an
// answer costs no more than an increment.
TFlowState TCountItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    TFlowState state = Pull(lpInput, data);
    ++FCounters[static_cast<size_t>(state)];
    FHasCounted = true;
    FFinished = IsFinalState(state);
    Changed(iaContent);
    return state;
}

void TCountItem::ShowRunOf(const TBaseItem& twin) {
    const auto& counted = static_cast<const TCountItem&>(twin);
    FCounters = counted.FCounters;
    FHasCounted = counted.FHasCounted;
    Changed(iaContent);
}

void TCountItem::RunPass(bool& done) {
    if (!lpInput->IsLinked()) return;
    // Once nobody takes what it passes on, it counts the rest of its input by itself.
    if (lpOutput->IsLinked() && (FFinished || !ConsumerGone(lpOutput)))
        done = FFinished;
    else
        done = IsFinalState(GetData(lpOutput, FDiscarded));
    // The status is either empty or "counting...": a test of emptiness tells which it is.
    if (done)
        StatusText.clear();
    else if (StatusText.empty())
        StatusText = "counting...";
}

uint32_t TCountItem::Total() const {
    return Counter(TFlowState::OnlyItem) + Counter(TFlowState::OneItem) + Counter(TFlowState::LastItem);
}

std::string TCountItem::TotalText() const {
    return FHasCounted ? std::to_string(Total()) : std::string();
}

std::string TCountItem::HintText() const {
    if (!FHasCounted) return std::string();
    std::string hint;
    for (int i = 0; i < FlowStateCount; ++i) {
        if (i > 0) hint += '\n';
        hint += FlowStateName(static_cast<TFlowState>(i));
        hint += ": " + std::to_string(FCounters[static_cast<size_t>(i)]);
    }
    return hint;
}

void RegisterCountItem(TItemRegistry& registry) {
    registry.Register<TCountItem>("Count", "Counts entries in multiple input", TItemCategory::Other, 200);
}
