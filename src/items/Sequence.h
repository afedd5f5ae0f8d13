#pragma once

#include "items/MultiInputItem.h"

// Concatenates its inputs: every entry of the first live input, then of the next, and so on.
class TSequenceItem : public TMultiInputItem {
public:
    static constexpr const char* KindName = "sequence";
    TSequenceItem();
    const char* ClassName() const override { return "TSequenceItem"; }

    void RunPass(bool& done) override;
};

class TItemRegistry;
void RegisterSequenceItem(TItemRegistry& registry);
