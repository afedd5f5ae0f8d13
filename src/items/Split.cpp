/*
 * Collects the whole input, then serves matches and the text around them through two ports in one
 * shared alternating order. RunPass pulls until the input is complete, starts the scan and looks
 * up the first match. From there the consumers drive: GetData picks the side, Serve checks whose
 * turn it is, and NextPiece cuts or steps over one piece and flips the turn. FNextPos, FPending
 * and FMatchNext keep the place between pulls, so even a piece nobody takes must be stepped over.
 */
#include "items/Split.h"

#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/PatternSettings.h"
#include "xml/XmlDocument.h"

TSplitItem::TSplitItem() : TBaseItem(Geometry()) {
    SetTitle(" Split");
    lpInput = DeclaredPort("input");
    lpNoMatch = DeclaredPort("nomatch");
    lpMatch = DeclaredPort("match");
}

const TKindGeometry& TSplitItem::Geometry() {
    static const TKindGeometry geometry = {
        {201, 105}, // size
        {201, 105}, // minimum
        {0, 105},   // maximum
        WithResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 80, 41, 17}},
            {TLinkPointType::lptOutputMultiple, "nomatch", "inbetweens", {56, 80, 73, 17}},
            {TLinkPointType::lptOutputMultiple, "match", "matches", {136, 80, 57, 17}},
        },
    };
    return geometry;
}

void TSplitItem::RunStart() {
    TBaseItem::RunStart();
    ReleaseMatches();
    Pattern.ConfigureRegExp(FEngine);
    FEngine.SetWorkMeter(this);
    FFinished = false;
}

void TSplitItem::RunEnd() {
    TBaseItem::RunEnd();
    ReleaseMatches();
}

void TSplitItem::RunPass(bool& done) {
    TBaseItem::RunPass(done);
    if (!lpInput->Peer() || ConsumersGone()) {
        FFinished = true;
        done = true;
        return;
    }
    TFlowState state = Pull(lpInput, FText);
    if (!CollectInput(state, FText, done)) return;
    FScan.emplace(FEngine, FText);
    FHasPending = FScan->Next(FPending);
    FHaveMatches = true;
    FMatchNext = false;
    FNextPos = 0;
    FFinished = true;
}

TFlowState TSplitItem::GetData(TLinkPoint* port, std::string& data) {
    if (!lpInput->Peer()) return TFlowState::OutOfItems;
    // Having no matches at hand means either that input is still being collected or that the
    // pieces are used up; FFinished tells the two apart.
    if (!FHaveMatches) return FFinished ? TFlowState::OutOfItems : TFlowState::NoneYet;
    if (port == lpMatch) return Serve(lpNoMatch, true, data);
    return Serve(lpMatch, false, data);
}

TFlowState TSplitItem::Serve(TLinkPoint* other, bool wantMatch, std::string& data) {
    if (FMatchNext == wantMatch) return NextPiece(data);
    // The other port's piece comes first, so this port waits unless that port's consumer is gone.
    if (!ConsumerGone(other)) return TFlowState::NoneOnce;
    // The skipped piece is never seen, so it is not cut either.
    NextPiece(data, false);
    return NextPiece(data);
}

TFlowState TSplitItem::NextPiece(std::string& data, bool cut) {
    TFlowState state = FMatchNext ? NextMatch(data, cut) : NextBetweenPiece(data, cut);
    FMatchNext = !FMatchNext;
    return state;
}

TFlowState TSplitItem::NextBetweenPiece(std::string& data, bool cut) {
    if (FHasPending) {
        // With "a1b" and a pattern for digits, the pending match starts at 1: "a" goes out and
        // FNextPos moves from 0 to 1; NextMatch cuts "1" and moves it to 2, which leaves "b" as
        // the final piece.
        size_t start = FPending.FirstIndex;
        if (cut) data.assign(FText, FNextPos, start - FNextPos);
        FNextPos = start;
        return TFlowState::OneItem;
    }
    if (cut && FNextPos == 0)
        data.swap(FText); // no match: the whole text is the one piece
    else if (cut)
        data.assign(FText, FNextPos, std::string::npos);
    ReleaseMatches();
    return TFlowState::LastItem;
}

TFlowState TSplitItem::NextMatch(std::string& data, bool cut) {
    if (!FHaveMatches || !FHasPending) {
        ReleaseMatches();
        return TFlowState::OutOfItems;
    }
    size_t length = FPending.Length;
    // FNextPos is the match's start here, because the between-piece before it moved it there, cut
    // or not.
    if (cut) data.assign(FText, FNextPos, length);
    FNextPos += length;
    FHasPending = FScan->Next(FPending);
    // The last match ends its own port only; the text is kept for the between-piece that follows
    // it.
    return FHasPending ? TFlowState::OneItem : TFlowState::LastItem;
}

void TSplitItem::ReleaseMatches() {
    Hold(0);
    FHaveMatches = false;
    FScan.reset();
    FHasPending = false;
    FText.clear();
    FNextPos = 0;
}

const TSettingTable& TSplitItem::SettingTable() {
    static const TSettingTable table = PatternSettingTable<TSplitItem>(false);
    return table;
}

void RegisterSplitItem(TItemRegistry& registry) {
    registry.Register<TSplitItem>("Split", "Creates a multiple output from matches of a RegExp",
                                  TItemCategory::RegExps, 10);
}
