#pragma once

#include "framework/SettingTable.h"
#include "items/EntryRouter.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Passes on each entry of its input that is new, in order, and sends the others to "duplicates".
// Entries compare without their line ends, with ASCII letters in either case when told. "All"
// passes an entry the first time it is seen, "Adjacent" when it differs from the one before;
// "Count" gives each distinct entry once when the input has ended, in the order first seen,
// preceded by the number of times it came. Like Select it holds one entry at a time until the
// consumer of its port takes it, and drops it when that consumer is gone.
class TUniqueItem : public TEntryRouterItem {
public:
    static constexpr const char* KindName = "unique";
    enum TMode { ModeAll = 0, ModeAdjacent = 1, ModeCount = 2 };
    static constexpr int ModeTotal = 3;
    // The mode list's entries, by mode.
    static const char* const ModeCaptions[ModeTotal];

    TUniqueItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TUniqueItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    void ItemDeleting() override;
    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;
    std::string OverBudgetText(const std::string& limit) const override;

    int Mode() const { return FMode; }
    void SetMode(int mode);
    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool ignoreCase);

    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;
    TLinkPoint* lpDuplicates;

private:
    TLinkPoint* HeldPort() const override { return FHeldDuplicate ? lpDuplicates : lpOutput; }
    // Whether the entry just pulled was seen before; in Count mode a new one is recorded.
    bool SeenBefore();
    TFlowState NextCounted(std::string& data);

    int FMode = ModeAll;
    bool FIgnoreCase = false;

    int FRunMode = ModeAll;
    bool FRunIgnoreCase = false;
    std::string FKey;
    std::string FPreviousKey;
    bool FHavePrevious = false;
    std::unordered_set<std::string> FSeen;
    // Count mode: each distinct entry as first seen, with its count, and where its key points.
    struct TCounted {
        std::string Text;
        uint64_t Count;
    };
    std::vector<TCounted> FCounted;
    std::unordered_map<std::string, size_t> FCountedAt;
    size_t FNextCounted = 0;
    size_t FHeldBytes = 0;
    bool FHeldDuplicate = false;
};

class TItemRegistry;
void RegisterUniqueItem(TItemRegistry& registry);
