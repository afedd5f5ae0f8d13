/*
 * Joins the entries pulled from the input into one text for display. RunStart empties it, each
 * RunPass pulls once, and RunEnd announces a last change. Whatever replaces the text rather than
 * extending it raises FReplaceCount before calling Changed, so a view notified then can tell that
 * appending is not enough.
 */
#include "items/Viewer.h"

#include "framework/ItemRegistry.h"
#include "xml/Attributes.h"

TViewerItem::TViewerItem() : TBaseItem(Geometry()) {
    SetTitle(" Viewer");
    LinkPoint1 = DeclaredPort("input");
}

const TKindGeometry& TViewerItem::Geometry() {
    static const TKindGeometry geometry = {
        {211, 194}, // size
        {154, 82},  // minimum
        NoLimit,    // maximum
        WithResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 170, 49, 17}, akLeft | akBottom},
        },
    };
    return geometry;
}

void TViewerItem::RunStart() {
    TBaseItem::RunStart();
    FText.clear();
    ++FReplaceCount;
    Changed(iaContent);
}

void TViewerItem::RunEnd() {
    TBaseItem::RunEnd();
    // What was held back while the text could still grow (a CR, a cut character) shows now.
    Changed(iaContent);
}

void TViewerItem::RunPass(bool& done) {
    if (!LinkPoint1->Peer()) {
        done = true;
        return;
    }
    // Stays false for NoneYet and NoneOnce, so the run goes on although this pass brought nothing.
    done = false;
    switch (Pull(LinkPoint1, FEntry)) {
    case TFlowState::OnlyItem:
        // Swapping takes over the entry's buffer without copying its bytes.
        FText.swap(FEntry);
        ++FReplaceCount;
        done = true;
        break;
    case TFlowState::OneItem: FText += FEntry; break;
    case TFlowState::LastItem:
        FText += FEntry;
        done = true;
        break;
    case TFlowState::OutOfItems: done = true; return;
    case TFlowState::NoneYet:
    case TFlowState::NoneOnce: return;
    }
    // Takes the total, not the growth: after entries of 3 and 4 bytes it is given 7.
    Hold(FText.size());
    Changed(iaContent);
}

std::string TViewerItem::OverBudgetText(const std::string& limit) const {
    return "its text is larger than the limit of " + limit + "; write the entries to a file with a File item";
}

void TViewerItem::ShowRunOf(const TBaseItem& twin) {
    // The cast is unchecked, so the twin must be a TViewerItem; its text is copied and stays
    // intact.
    FText = static_cast<const TViewerItem&>(twin).FText;
    ++FReplaceCount;
    Changed(iaContent);
}

void TViewerItem::SetWordWrap(bool wrap) {
    ChangeSetting(FWordWrap, wrap);
}

const TSettingTable& TViewerItem::SettingTable() {
    // Built on the first call and shared by all viewers.
    static const TSettingTable table = {
        BoolSetting<TViewerItem>("wrap", OnItem(), &TViewerItem::WordWrap, &TViewerItem::SetWordWrap,
                                 "Whether the text shown wraps long lines", "Word wrap"),
    };
    return table;
}

void RegisterViewerItem(TItemRegistry& registry) {
    registry.Register<TViewerItem>("Viewer", "Displays input", TItemCategory::InputOutput, 110);
}
