/*
 * Rewrites a stream of entries one at a time, when the consumer asks. The work is done in GetData,
 * which pulls an entry, lets the engine write the replaced text into the caller's string and
 * returns the input's flow state. RunPass moves no data: it only reports whether the item is done,
 * partly from the flag GetData leaves. RunStart has to come first, since it sets up the engine
 * from the pattern settings.
 */
#include "items/Replace.h"

#include "framework/ItemRegistry.h"
#include "items/PatternSettings.h"
#include "xml/Attributes.h"

TReplaceItem::TReplaceItem() : TBaseItem(Geometry()) {
    SetTitle(" Replace");
    lpInput = DeclaredPort("input");
    lpOutput = DeclaredPort("output");
    PassesOn = true;
}

const TKindGeometry& TReplaceItem::Geometry() {
    static const TKindGeometry geometry = {
        {232, 148}, // size
        {232, 130}, // minimum
        NoLimit,    // maximum
        WithResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 125, 49, 17}, akLeft | akBottom},
            {TLinkPointType::lptOutputMultiple, "output", "output", {64, 125, 49, 17}, akLeft | akBottom},
        },
    };
    return geometry;
}

void TReplaceItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TReplaceItem::SetReplaceText(const std::string& text) {
    ChangeSetting(FReplaceText, text);
}

void TReplaceItem::SetWordWrap(bool wrap) {
    ChangeSetting(FWordWrap, wrap);
}

void TReplaceItem::RunStart() {
    TBaseItem::RunStart();
    Pattern.ConfigureRegExp(FEngine);
    FEngine.SetWorkMeter(this);
    FFinished = false;
}

void TReplaceItem::RunEnd() {
    TBaseItem::RunEnd();
    // Swapping with a temporary gives the memory back, where clear() could keep the capacity.
    std::string().swap(FInput);
}

void TReplaceItem::RunPass(bool& done) {
    TBaseItem::RunPass(done);
    // Overrides whatever the base put in done: the item is finished without an input, after a
    // final state, or once its consumer is gone.
    done = !lpInput->Peer() || FFinished || ConsumerGone(lpOutput);
}

std::string TReplaceItem::OverBudgetText(const std::string& limit) const {
    return "the text it builds is larger than the limit of " + limit;
}

TFlowState TReplaceItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->Peer()) {
        FFinished = true;
        return TFlowState::OutOfItems;
    }
    // Emptied first because the string is reused: a pull that brings no text then finds no earlier
    // entry in it.
    FInput.clear();
    TFlowState state = Pull(lpInput, FInput);
    FFinished = IsFinalState(state);
    FEngine.ReplaceInto(FInput, FReplaceText, data);
    return state;
}

const TSettingTable& TReplaceItem::SettingTable() {
    static const TSettingTable table = [] {
        // True adds the Global box, which decides between replacing the first match and every
        // match.
        TSettingTable settings = PatternSettingTable<TReplaceItem>(true);
        settings.push_back(TextSetting<TReplaceItem>(
            "replace", TextOf("replace"), &TReplaceItem::ReplaceText, &TReplaceItem::SetReplaceText,
            "What each match becomes: $& the match, $1 to $99 its groups, $` and "
            "$' the text before and after it, $$ a dollar sign",
            "Replacement"));
        settings.push_back(BoolSetting<TReplaceItem>(
            "wrap", AttributeOf("replace"), &TReplaceItem::WordWrap, &TReplaceItem::SetWordWrap,
            "Whether the replacement's memo wraps long lines", "Word wrap"));
        return settings;
    }();
    return table;
}

void RegisterReplaceItem(TItemRegistry& registry) {
    registry.Register<TReplaceItem>("Replace", "Executes a RegExp replace", TItemCategory::RegExps, 30);
}
