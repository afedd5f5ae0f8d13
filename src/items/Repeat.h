#pragma once

#include "items/CountedItem.h"
#include "items/EntryBuffer.h"

// Hands its whole input out again and again: once while recording it, then once more for every
// entry of the count input, whose texts are ignored.
class TRepeatItem : public TCountedItem {
public:
    static constexpr const char* KindName = "repeat";
    TRepeatItem();
    const char* ClassName() const override { return "TRepeatItem"; }

    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;
    std::string OverBudgetText(const std::string& limit) const override;

private:
    void GrantFromCount(bool& done);
    TFlowState PassThrough(std::string& data);
    TFlowState Replay(std::string& data);

    TEntryBuffer FBuffer;
    bool FBuffered = false;
    bool FCopyGranted = false;
    size_t FReplayPos = 0;
};

class TItemRegistry;
void RegisterRepeatItem(TItemRegistry& registry);
