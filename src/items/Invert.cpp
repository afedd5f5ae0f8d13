/*
 * Turns a stream round by storing all of it first. RunPass pulls one entry a pass into FBuffer
 * and, at the final state, relabels the ends and sets FReady. Until then GetData answers NoneYet;
 * afterwards it serves from the back of the buffer, with FRemaining counting what is left.
 */
#include "items/Invert.h"

#include "framework/ItemRegistry.h"

TInvertItem::TInvertItem() : TBaseItem(Geometry()) {
    SetTitle(" Invert");
    lpInput = DeclaredPort("input");
    lpOutput = DeclaredPort("output");
}

const TKindGeometry& TInvertItem::Geometry() {
    static const TKindGeometry geometry = {
        {120, 56}, // size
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

void TInvertItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TInvertItem::RunStart() {
    TBaseItem::RunStart();
    FReady = false;
    FRemaining = 0;
    FBuffer.Clear();
}

void TInvertItem::RunEnd() {
    FBuffer.Clear();
    // Swapping with an empty temporary gives the string's memory back, where clear() may keep it
    // allocated.
    std::string().swap(FText);
    TBaseItem::RunEnd();
}

void TInvertItem::RunPass(bool& done) {
    if (!lpInput->IsLinked() || ConsumerGone(lpOutput)) return;
    done = false;
    FText.clear();
    TFlowState state = Pull(lpInput, FText);
    if (CarriesData(state)) {
        // The append comes before the test for a final state because OnlyItem and LastItem bring
        // an entry along with the end.
        FBuffer.Append(state, FText);
        Hold(FBuffer.Bytes());
    }
    if (!IsFinalState(state)) return;
    FReady = true;
    done = true;
    Relabel();
    FRemaining = FBuffer.Count();
}

// The first entry is now the last one out and the last the first; a single entry stands alone.
void TInvertItem::Relabel() {
    // Entries A, B, C leave as C with OneItem, B with its own state, and A with LastItem. An empty
    // buffer needs no label, as GetData then answers OutOfItems at once.
    size_t count = FBuffer.Count();
    if (count == 1) {
        FBuffer.SetState(0, TFlowState::OnlyItem);
    } else if (count > 1) {
        FBuffer.SetState(0, TFlowState::LastItem);
        FBuffer.SetState(count - 1, TFlowState::OneItem);
    }
}

TFlowState TInvertItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    if (!FReady) return TFlowState::NoneYet;
    if (FRemaining == 0) return TFlowState::OutOfItems;
    // FRemaining is a count, so it is lowered first to become the index of the last entry still
    // held: 3 becomes 2. Text and state must both be read before TruncateTo drops that entry.
    --FRemaining;
    FBuffer.CopyText(FRemaining, data);
    TFlowState state = FBuffer.State(FRemaining);
    // What has been handed out is never asked for again: give its memory back as the run goes.
    FBuffer.TruncateTo(FRemaining);
    Hold(FBuffer.Bytes());
    return state;
}

std::string TInvertItem::OverBudgetText(const std::string& limit) const {
    return "the entries it holds to turn round are larger than the limit of " + limit;
}

void RegisterInvertItem(TItemRegistry& registry) {
    registry.Register<TInvertItem>("Invert", "Inverts a multiple input front to back",
                                   TItemCategory::SingleMultiple, 220);
}
