#pragma once

#include "framework/BaseItem.h"

// What Repeat and Limit share: a stream input, a stream output and a count input whose entries
// only say how often, laid out alike, and the input linked straight to the output on delete.
class TCountedItem : public TBaseItem {
public:
    // What Repeat and Limit share.
    static const TKindGeometry& Geometry();

    void ItemDeleting() override;
    void RunStart() override;

    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;
    TLinkPoint* lpIndex;

protected:
    explicit TCountedItem(const std::string& title);

    bool FCountEnded = false;
    std::string FCountText; // the count entry, whose text is never used
};
