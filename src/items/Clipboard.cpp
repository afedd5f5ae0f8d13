/*
 * Moves text between the structure's clipboard service and the peer of a single port. The peer's
 * side decides the direction: a run pass pulls from an output, while GetData answers whoever pulls
 * from this item.
 */
#include "items/Clipboard.h"

#include "framework/ItemRegistry.h"
#include "framework/Structure.h"

TClipboardItem::TClipboardItem() : TBaseItem(Geometry()) {
    SetTitle(" Clipboard");
    LinkPoint1 = DeclaredPort("inout");
}

const TKindGeometry& TClipboardItem::Geometry() {
    static const TKindGeometry geometry = {
        {72, 64}, // size
        NoLimit,  // minimum
        NoLimit,  // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptInputOutput, "inout", "", {16, 40, 40, 17}},
        },
    };
    return geometry;
}

void TClipboardItem::RunPass(bool& done) {
    TBaseItem::RunPass(done);
    TLinkPoint* peer = LinkPoint1->Peer();
    // With no output to pull from there is nothing to collect, so the pass ends as done and leaves
    // the clipboard alone.
    if (!peer || !peer->IsOutputSide()) {
        done = true;
        return;
    }
    done = false;
    TFlowState state = Pull(LinkPoint1, FEntry);
    // The clipboard is written only when CollectInput returns true; other passes leave its text in
    // place.
    if (CollectInput(state, FEntry, done)) Structure()->Clipboard->SetText(FEntry);
}

TFlowState TClipboardItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    data = Structure()->Clipboard->GetText();
    return TFlowState::OnlyItem;
}

void TClipboardItem::EmptyClipboard() {
    // Does nothing while the item belongs to no structure.
    if (Structure()) Structure()->Clipboard->Clear();
}

void RegisterClipboardItem(TItemRegistry& registry) {
    registry.Register<TClipboardItem>("Clipboard", "Gets or puts text data from the clipboard",
                                      TItemCategory::InputOutput, 10);
}
