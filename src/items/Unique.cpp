/*
 * Tells new entries from repeated ones and routes them to two ports, or counts them and lists the
 * counts at the end. RunPass pulls one entry into HeldEntry, SeenBefore compares its key with what
 * the run remembers, and GetData hands the entry out through the base's routing. In Count mode new
 * entries go into FCounted instead, and NextCounted serves them once InputEnded is set. RunStart
 * resets the run's state, and RunEnd frees what was remembered.
 */
#include "items/Unique.h"

#include "framework/ItemRegistry.h"

#include <cstdio>

namespace {

// What a node of a hash table costs beyond its key, roughly: the node, its link and its bucket.
constexpr size_t NodeBytes = 64;

// The entry without its line end: LF or CR LF.
size_t WithoutLineEnd(const std::string& text) {
    size_t size = text.size();
    if (size > 0 && text[size - 1] == '\n') {
        --size;
        // A CR goes only together with an LF: "ab\r\n" gives 2, while "ab\r" stays 3.
        if (size > 0 && text[size - 1] == '\r') --size;
    }
    return size;
}

} // namespace

const char* const TUniqueItem::ModeCaptions[ModeTotal] = {"All", "Adjacent", "Count"};

TUniqueItem::TUniqueItem() : TEntryRouterItem(Geometry()) {
    SetTitle(" Unique");
    lpInput = DeclaredPort("input");
    lpOutput = DeclaredPort("output");
    lpDuplicates = DeclaredPort("duplicates");
}

const TKindGeometry& TUniqueItem::Geometry() {
    static const TKindGeometry geometry = {
        {193, 105}, // size
        NoLimit,    // minimum
        NoLimit,    // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 80, 41, 17}},
            {TLinkPointType::lptOutputMultiple, "output", "output", {56, 80, 49, 17}},
            {TLinkPointType::lptOutputMultiple, "duplicates", "duplicates", {112, 80, 73, 17}},
        },
    };
    return geometry;
}

void TUniqueItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TUniqueItem::SetMode(int mode) {
    ChangeSetting(FMode, mode >= 0 && mode < ModeTotal ? mode : static_cast<int>(ModeAll));
}

void TUniqueItem::SetIgnoreCase(bool ignoreCase) {
    ChangeSetting(FIgnoreCase, ignoreCase);
}

void TUniqueItem::RunStart() {
    TBaseItem::RunStart();
    // The run works on copies of the settings, since keys folded or recorded under one setting
    // would not fit those made under another.
    FRunMode = FMode;
    FRunIgnoreCase = FIgnoreCase;
    FHavePrevious = false;
    FNextCounted = 0;
    FHeldBytes = 0;
    FHeldDuplicate = false;
    StartRouting();
}

void TUniqueItem::RunEnd() {
    TBaseItem::RunEnd();
    // What is still held belongs to the run that ended.
    std::unordered_set<std::string>().swap(FSeen);
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // vector's capacity.
    std::vector<TCounted>().swap(FCounted);
    std::unordered_map<std::string, size_t>().swap(FCountedAt);
    std::string().swap(FPreviousKey);
    EndRouting();
}

void TUniqueItem::RunPass(bool& done) {
    if (!ReadyToPull(lpInput, done)) return;
    const TFlowState state = Pull(lpInput, HeldEntry);
    NoteAnswer(state, done);
    if (CarriesData(state)) {
        FHeldDuplicate = SeenBefore();
        // In Count mode a new entry is recorded, not passed on now.
        Held = FRunMode != ModeCount || FHeldDuplicate;
        if (Held) DropIfConsumerGone();
    }
    InputEnded = done;
}

// Looking up also records: a new key is remembered at once, so a second call for the same entry
// would report a duplicate. Call it once per pulled entry.
bool TUniqueItem::SeenBefore() {
    const size_t size = WithoutLineEnd(HeldEntry);
    // Only the key is folded; HeldEntry keeps its letters. For 'q', 'q' - 'a' is 16, below 26, so
    // 32 is subtracted and 'Q' results; for 'Q' the difference wraps to 240 and nothing is
    // subtracted.
    FKey.assign(HeldEntry, 0, size);
    // Folded to capitals, so that the letters of either case compare equal.
    if (FRunIgnoreCase)
        for (char& c : FKey)
            c = static_cast<char>(c - ((static_cast<unsigned char>(c - 'a') < 26) << 5));
    switch (FRunMode) {
    case ModeAdjacent: {
        // Without FHavePrevious, an empty first entry would equal the still empty FPreviousKey and
        // count as a repeat.
        const bool same = FHavePrevious && FKey == FPreviousKey;
        // The swap saves a copy; the old key left in FKey is overwritten by the next entry.
        if (!same) FPreviousKey.swap(FKey);
        FHavePrevious = true;
        return same;
    }
    case ModeCount: {
        // The mapped value is the index the entry is about to get in FCounted, so the third
        // distinct key maps to 2. The push_back below must follow for each new key.
        const auto found = FCountedAt.try_emplace(FKey, FCounted.size());
        if (!found.second) {
            ++FCounted[found.first->second].Count;
            return true;
        }
        // The key lies in the map and the full text in FCounted, hence both sizes and two nodes.
        FHeldBytes += FKey.size() + HeldEntry.size() + 2 * NodeBytes;
        FCounted.push_back({HeldEntry, 1});
        Hold(FHeldBytes);
        return false;
    }
    default: {
        // One lookup: the key is copied only when it is new.
        if (!FSeen.insert(FKey).second) return true;
        FHeldBytes += FKey.size() + NodeBytes;
        Hold(FHeldBytes);
        return false;
    }
    }
}

TFlowState TUniqueItem::NextCounted(std::string& data) {
    if (FNextCounted >= FCounted.size()) return TFlowState::OutOfItems;
    TCounted& counted = FCounted[FNextCounted++];
    char number[32];
    // The count is right-aligned to 7 places and a space follows, so 3 takes 8 characters. Larger
    // counts widen the field; even 20 digits fit the buffer.
    const int length =
        std::snprintf(number, sizeof number, "%7llu ", static_cast<unsigned long long>(counted.Count));
    data.assign(number, static_cast<size_t>(length));
    data += counted.Text;
    // What has been handed out is never asked for again.
    std::string().swap(counted.Text);
    // The index has already moved on, so reaching the size means this entry was the last.
    return FNextCounted == FCounted.size() ? TFlowState::LastItem : TFlowState::OneItem;
}

TFlowState TUniqueItem::GetData(TLinkPoint* port, std::string& data) {
    if (FRunMode == ModeCount && port == lpOutput) {
        // Counts are final only when the input has ended; until then this port gets no entry.
        if (InputEnded) return NextCounted(data);
        return SawNoneOnce || Held ? TFlowState::NoneOnce : TFlowState::NoneYet;
    }
    return HandOut(port, data);
}

std::string TUniqueItem::OverBudgetText(const std::string& limit) const {
    return "the entries it remembers are larger than the limit of " + limit;
}

const TSettingTable& TUniqueItem::SettingTable() {
    static const TSettingTable table = {
        ChoiceSetting<TUniqueItem>("mode", OnItem(), &TUniqueItem::Mode, &TUniqueItem::SetMode,
                                   {"all", "adjacent", "count"},
                                   "all: an entry the first time it is seen; adjacent: when it differs from "
                                   "the one before; count: each entry once at the end, after its count",
                                   "Mode"),
        BoolSetting<TUniqueItem>("ignoreCase", OnItem(), &TUniqueItem::IgnoreCase,
                                 &TUniqueItem::SetIgnoreCase, "Letters compare in either case (ASCII)",
                                 "Ignore case"),
    };
    return table;
}

void RegisterUniqueItem(TItemRegistry& registry) {
    registry.Register<TUniqueItem>("Unique", "Lets through the entries of a multiple input not seen before",
                                   TItemCategory::StreamOperations, 20);
}
