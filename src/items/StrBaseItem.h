#pragma once

#include "framework/BaseItem.h"

// Base of the kinds that change every entry of a stream on its own and pass it on with the state
// it came with. The consumer's pulls drive it; it never pulls by itself.
class TStrBaseItem : public TBaseItem {
public:
    TStrBaseItem();
    // What every string kind shares.
    static const TKindGeometry& Geometry();

    void ItemDeleting() override;
    void RunStart() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    // Writes the converted text into result. Writing into the consumer's own buffer, rather than
    // returning a new string, lets a stream of entries reuse one allocation.
    virtual void ConvertString(const std::string& text, std::string& result) const = 0;

    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;

private:
    bool FFinished = false;
    std::string FText; // the entry as it came, reused from pull to pull
};
