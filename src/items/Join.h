#pragma once

#include "items/MultiInputItem.h"

// Interleaves its inputs: one entry from each live input in turn.
class TJoinItem : public TMultiInputItem {
public:
    static constexpr const char* KindName = "join";
    TJoinItem();
    const char* ClassName() const override { return "TJoinItem"; }

    void RunStart() override;
    void RunPass(bool& done) override;

private:
    void PullNext();

    size_t FNextInput = 0;
    int FNoneOnceCount = 0;
};

class TItemRegistry;
void RegisterJoinItem(TItemRegistry& registry);
