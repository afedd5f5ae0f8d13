#pragma once

#include "framework/BaseItem.h"

#include <array>
#include <cstdint>

// Counts every answer of its input by state while passing entries and states on unchanged. With its
// output unlinked it pulls its input by itself, one answer per pass.
class TCountItem : public TBaseItem {
public:
    static constexpr const char* KindName = "count";
    TCountItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TCountItem"; }

    void ItemDeleting() override;
    void RunStart() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;
    void ShowRunOf(const TBaseItem& twin) override;

    // The answers of each state counted in this run; they wrap at 2^32.
    uint32_t Counter(TFlowState state) const { return FCounters[static_cast<size_t>(state)]; }
    // Whether anything was counted since the run started: until then the total shows nothing.
    bool HasCounted() const { return FHasCounted; }
    // The entries that passed (OnlyItem, OneItem and LastItem answers), modulo 2^32.
    uint32_t Total() const;
    // The big number on the panel: the total in decimal, or nothing before the first answer.
    std::string TotalText() const;
    // One line per state, "OneItem: 2", joined by CR LF; nothing before the first answer.
    std::string HintText() const;

    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;

private:
    std::array<uint32_t, FlowStateCount> FCounters{};
    bool FHasCounted = false;
    bool FFinished = false;
    std::string FDiscarded; // what a pull of its own takes, reused from pass to pass
};

class TItemRegistry;
void RegisterCountItem(TItemRegistry& registry);
