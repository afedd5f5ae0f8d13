#include "items/Select.h"

#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/PatternSettings.h"
#include "xml/XmlDocument.h"

TSelectItem::TSelectItem() : TBaseItem(Geometry()) {
    SetTitle(" Select");
    lpInput = DeclaredPort("input");
    lpMatch = DeclaredPort("match");
    lpNoMatch = DeclaredPort("nomatch");
}

const TKindGeometry& TSelectItem::Geometry() {
    static const TKindGeometry geometry = {
        {218, 104}, // size
        {218, 104}, // minimum
        {0, 104},   // maximum
        WithResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 80, 41, 17}},
            {TLinkPointType::lptOutputMultiple, "match", "matches", {56, 80, 57, 17}},
            {TLinkPointType::lptOutputMultiple, "nomatch", "doesn't match", {120, 80, 89, 17}},
        },
    };
    return geometry;
}

void TSelectItem::RunStart() {
    TBaseItem::RunStart();
    Pattern.ConfigureRegExp(FEngine);
    FEngine.SetWorkMeter(this);
    FHeld = false;
    FSawNoneOnce = false;
    FInputEnded = false;
}

void TSelectItem::RunEnd() {
    TBaseItem::RunEnd();
    // An entry still held belongs to the run that ended.
    FEntry.clear();
    FHeld = false;
}

void TSelectItem::DropIfConsumerGone() {
    if (ConsumerGone(HeldPort())) FHeld = false;
}

void TSelectItem::RunPass(bool& done) {
    TBaseItem::RunPass(done);
    if (!lpInput->Peer()) {
        FInputEnded = true;
        done = true;
        return;
    }
    if (FHeld) {
        // Nobody took the entry in a whole pass: perhaps nobody is left to take any.
        if (ConsumersGone()) {
            FHeld = false;
            FInputEnded = true;
            return;
        }
        done = false;
        DropIfConsumerGone();
        return;
    }
    TakeAnswer(Pull(lpInput, FEntry), done);
    if (FHeld) FHeldMatches = FEngine.Test(FEntry);
    FInputEnded = done;
}

void TSelectItem::TakeAnswer(TFlowState state, bool& done) {
    switch (state) {
    case TFlowState::NoneYet:
        FSawNoneOnce = false;
        FHeld = false;
        done = false;
        break;
    case TFlowState::NoneOnce:
        FSawNoneOnce = true;
        FHeld = false;
        done = false;
        break;
    case TFlowState::OneItem:
        FHeld = true;
        done = false;
        break;
    case TFlowState::OnlyItem:
    case TFlowState::LastItem:
        FHeld = true;
        done = true;
        break;
    case TFlowState::OutOfItems:
        FHeld = false;
        done = true;
        break;
    }
}

TFlowState TSelectItem::GetData(TLinkPoint* port, std::string& data) {
    if (!FHeld) {
        if (FInputEnded) return TFlowState::OutOfItems;
        return FSawNoneOnce ? TFlowState::NoneOnce : TFlowState::NoneYet;
    }
    if (port == HeldPort()) {
        // Swapped, not copied: the consumer's old buffer takes the next entry.
        data.swap(FEntry);
        FHeld = false;
        return FInputEnded ? TFlowState::LastItem : TFlowState::OneItem;
    }
    DropIfConsumerGone();
    return TFlowState::NoneOnce;
}

const TSettingTable& TSelectItem::SettingTable() {
    static const TSettingTable table = PatternSettingTable<TSelectItem>(false);
    return table;
}

void RegisterSelectItem(TItemRegistry& registry) {
    registry.Register<TSelectItem>("Select",
                                   "Only let through entries from a multiple input that match a RegExp (or "
                                   "don't)",
                                   TItemCategory::RegExps, 20);
}
