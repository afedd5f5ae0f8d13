#pragma once

#include <optional>

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"
#include "regexp/RegExp.h"
#include "regexp/RegExpSettings.h"

// Joins its whole input into one text, finds every match of the pattern in it once, and gives out
// the matches on "matches" and the pieces around them on "inbetweens", strictly in the order
// between-piece, match, between-piece, ..., match, between-piece. Pieces are cut only when asked
// for; a piece whose consumer is gone is skipped.
class TSplitItem : public TBaseItem {
public:
    static constexpr const char* KindName = "split";
    TSplitItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TSplitItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    TRegExpSettings Pattern{this, false};
    TLinkPoint* lpInput;
    TLinkPoint* lpNoMatch;
    TLinkPoint* lpMatch;

private:
    // Gives out the piece whose turn it is, or skips the one of the other port first.
    TFlowState Serve(TLinkPoint* other, bool wantMatch, std::string& data);
    // Gives out the next piece in turn into data, or only steps over it when cut is false.
    TFlowState NextPiece(std::string& data, bool cut = true);
    TFlowState NextBetweenPiece(std::string& data, bool cut);
    TFlowState NextMatch(std::string& data, bool cut);
    void ReleaseMatches();

    TRegExp FEngine;
    std::string FText;
    // Matches are found one ahead of the piece being served, so a text with millions of matches
    // holds no list of them, and the last match is known as it goes out.
    std::optional<TRegExp::TScan> FScan;
    TMatchPosition FPending;
    bool FHasPending = false;
    bool FHaveMatches = false;
    size_t FNextPos = 0;
    bool FMatchNext = false;
    bool FFinished = false;
};

class TItemRegistry;
void RegisterSplitItem(TItemRegistry& registry);
