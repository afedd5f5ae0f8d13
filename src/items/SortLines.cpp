/*
 * Collects every entry of the input, sorts them once the input has ended, and then hands them out
 * one per pull. RunPass pulls and Record copies each text into large blocks, noting its line end
 * and its key; Finish sorts the small TEntry records, which point into the blocks, so the texts
 * never move. FReady separates the two phases: until it is set, GetData answers NoneYet. RunStart
 * takes a copy of the settings for the run, and RunEnd frees the store.
 */
#include "items/SortLines.h"

#include "framework/ItemRegistry.h"
#include "xml/Errors.h"

#include <algorithm>
#include <cstring>

namespace {

// 1 MiB. Entries share blocks of this size; a longer entry gets a block of exactly its own size.
constexpr size_t BlockSize = size_t(1) << 20;

// The blanks a leading number may follow: space, tab and LF.
bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

unsigned char Capital(unsigned char c) {
    // The cast wraps anything below 'a' to a large value, so one comparison finds a to z. 'a' is
    // 97 and loses 32, giving 65, 'A'; '@' is 64, wraps to 223 and stays as it is.
    return static_cast<unsigned char>(c - ((static_cast<unsigned char>(c - 'a') < 26) << 5));
}

int CompareBytes(const char* a, size_t aSize, const char* b, size_t bSize) {
    const int order = std::memcmp(a, b, std::min(aSize, bSize));
    if (order != 0) return order;
    // When one text begins with the other, the shorter comes first: "ab" before "abc".
    return aSize < bSize ? -1 : aSize > bSize ? 1 : 0;
}

int CompareFolded(const char* a, size_t aSize, const char* b, size_t bSize) {
    const size_t common = std::min(aSize, bSize);
    for (size_t i = 0; i < common; ++i) {
        // Folding goes to capitals, which places letters before bytes such as '_': 'a' counts as
        // 65, '_' is 95.
        const unsigned char x = Capital(static_cast<unsigned char>(a[i]));
        const unsigned char y = Capital(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return aSize < bSize ? -1 : aSize > bSize ? 1 : 0;
}

// Both numbers written without leading zeroes in the integer and trailing zeroes in the fraction,
// so the longer integer is the larger and the fractions compare digit by digit.
int CompareNumbers(const TSortLinesItem::TEntry& a, const TSortLinesItem::TEntry& b) {
    // Works on the digits themselves, so numbers of any length keep their full precision. For -5
    // and -12 the shorter integer orders first, and the negation then makes -5 the larger. For 3.5
    // and 3.25 the integers tie and "5" beats "25".
    if (a.Negative != b.Negative) return a.Negative ? -1 : 1;
    int order = a.KeySize < b.KeySize ? -1 : a.KeySize > b.KeySize ? 1 : 0;
    if (order == 0) order = std::memcmp(a.Key, b.Key, a.KeySize);
    if (order == 0) order = CompareBytes(a.Fraction, a.FractionSize, b.Fraction, b.FractionSize);
    return a.Negative ? -order : order;
}

} // namespace

TSortLinesItem::TSortLinesItem() : TBaseItem(Geometry()) {
    SetTitle(" Sort lines");
    lpInput = DeclaredPort("input");
    lpOutput = DeclaredPort("output");
}

const TKindGeometry& TSortLinesItem::Geometry() {
    static const TKindGeometry geometry = {
        {169, 105}, // size
        NoLimit,    // minimum
        NoLimit,    // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 80, 49, 17}},
            {TLinkPointType::lptOutputMultiple, "output", "output", {112, 80, 49, 17}},
        },
    };
    return geometry;
}

void TSortLinesItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

void TSortLinesItem::SetDescending(bool descending) {
    ChangeSetting(FDescending, descending);
}

void TSortLinesItem::SetNumeric(bool numeric) {
    ChangeSetting(FNumeric, numeric);
}

void TSortLinesItem::SetIgnoreCase(bool ignoreCase) {
    ChangeSetting(FIgnoreCase, ignoreCase);
}

void TSortLinesItem::SetField(int field) {
    ChangeSetting(FField, field);
}

void TSortLinesItem::SetSeparator(const std::string& separator) {
    ChangeSetting(FSeparator, separator);
}

void TSortLinesItem::RunStart() {
    TBaseItem::RunStart();
    // A bad field or separator stops the run before any entry is pulled. The separator matters
    // only when a field is chosen, so with field 0 its length isn't checked.
    if (FField < 0)
        throw EError("Sort lines: the field must be 0 (the whole entry) or more, not " +
                     std::to_string(FField));
    if (FField > 0 && FSeparator.size() != 1)
        throw EError("Sort lines: the separator must be one byte, not \"" + FSeparator + "\"");
    // Record and Finish read these copies, so a setting changed during the run can't give entries
    // keys made by different rules.
    FRunDescending = FDescending;
    FRunNumeric = FNumeric;
    FRunIgnoreCase = FIgnoreCase;
    FRunField = FField;
    // The separator can be empty only with field 0, where FindKey never looks at it; the tab just
    // avoids reading a missing byte.
    FRunSeparator = FSeparator.empty() ? '\t' : FSeparator[0];
    FReady = false;
    FNext = 0;
    FLfEnds = 0;
    FCrLfEnds = 0;
}

void TSortLinesItem::RunEnd() {
    // The swaps release the memory itself. Entries point into the blocks, so both go together, and
    // RunStart relies on finding them empty.
    std::vector<std::unique_ptr<char[]>>().swap(FBlocks);
    std::vector<TEntry>().swap(FEntries);
    FBlockBytes = 0;
    FBlockFree = 0;
    std::string().swap(FText);
    TBaseItem::RunEnd();
}

size_t TSortLinesItem::Bytes() const {
    // Capacity is counted, not size, since that is what the vector really occupies.
    return FBlockBytes + FEntries.capacity() * sizeof(TEntry);
}

void TSortLinesItem::RunPass(bool& done) {
    if (!lpInput->IsLinked() || ConsumerGone(lpOutput)) return;
    done = false;
    FText.clear();
    const TFlowState state = Pull(lpInput, FText);
    // A final state may still carry an entry, so it is recorded before the sort begins.
    if (CarriesData(state)) {
        Record(FText);
        Hold(Bytes());
    }
    if (!IsFinalState(state)) return;
    Finish();
    done = true;
}

// Copies the entry into the store, whole into one block, and notes its line end and its key.
void TSortLinesItem::Record(const std::string& text) {
    // An entry that doesn't fit leaves the rest of the current block unused. The block's size is
    // announced through Building before the memory is taken.
    if (FBlocks.empty() || text.size() > FBlockFree) {
        const size_t size = std::max(BlockSize, text.size());
        Building(size);
        FBlocks.emplace_back(new char[size]);
        FBlockBytes += size;
        FBlockFree = size;
        FBlockEnd = FBlocks.back().get() + size;
    }
    // The free space lies at the block's end, so the next place is that far before it. The pointer
    // stays good when FBlocks grows, because only the owning pointers move, not the characters.
    char* place = FBlockEnd - FBlockFree;
    if (!text.empty()) std::memcpy(place, text.data(), text.size());
    FBlockFree -= text.size();

    TEntry entry{};
    entry.Text = place;
    entry.Size = text.size();
    // The line end is kept out of Size and so out of the key, but its bytes stay in the store:
    // "ab\r\n" gets Size 2 and EndSize 2. CR LF is tested first, or it would count as a plain LF.
    if (entry.Size >= 2 && place[entry.Size - 2] == '\r' && place[entry.Size - 1] == '\n') {
        entry.EndSize = 2;
        ++FCrLfEnds;
    } else if (entry.Size >= 1 && place[entry.Size - 1] == '\n') {
        entry.EndSize = 1;
        ++FLfEnds;
    }
    entry.Size -= entry.EndSize;
    FindKey(entry);
    FEntries.push_back(entry);
}

// The key is the whole entry or its field; a numeric key is the number it begins with, after
// blanks: an optional minus, digits, and a point with more digits. No number counts as 0.
void TSortLinesItem::FindKey(TEntry& entry) const {
    const char* key = entry.Text;
    const char* end = entry.Text + entry.Size;
    // Skips FRunField - 1 separators, then cuts at the next one: field 2 of "a,b,c" with a comma
    // is "b". An entry with too few fields gets an empty key, which sorts first as text and counts
    // as 0 as a number.
    if (FRunField > 0) {
        for (int field = 1; field < FRunField && key != end; ++field) {
            const void* separator = std::memchr(key, FRunSeparator, static_cast<size_t>(end - key));
            key = separator ? static_cast<const char*>(separator) + 1 : end;
        }
        const void* separator = std::memchr(key, FRunSeparator, static_cast<size_t>(end - key));
        if (separator) end = static_cast<const char*>(separator);
    }
    entry.Key = key;
    entry.KeySize = static_cast<size_t>(end - key);
    entry.Fraction = key;
    if (!FRunNumeric) return;

    const char* at = key;
    while (at != end && IsBlank(static_cast<unsigned char>(*at)))
        ++at;
    const bool minus = at != end && *at == '-';
    if (minus) ++at;
    // Zeroes are dropped so that length can stand for size: "007.50" gives the integer "7" and the
    // fraction "5". Both "0" and "abc" give an empty integer and fraction, and so compare equal.
    while (at != end && *at == '0')
        ++at;
    const char* integer = at;
    while (at != end && IsDigit(static_cast<unsigned char>(*at)))
        ++at;
    entry.Key = integer;
    entry.KeySize = static_cast<size_t>(at - integer);
    const char* fraction = at;
    size_t fractionSize = 0;
    if (at != end && *at == '.') {
        fraction = ++at;
        while (at != end && IsDigit(static_cast<unsigned char>(*at)))
            ++at;
        fractionSize = static_cast<size_t>(at - fraction);
        while (fractionSize > 0 && fraction[fractionSize - 1] == '0')
            --fractionSize;
    }
    entry.Fraction = fraction;
    // The length is held in 32 bits; a longer fraction is capped, not wrapped round to a small
    // length.
    entry.FractionSize = static_cast<uint32_t>(std::min<size_t>(fractionSize, UINT32_MAX));
    // Minus zero is zero.
    entry.Negative = minus && (entry.KeySize > 0 || entry.FractionSize > 0);
}

// The input has ended: the last entry gets its line end, and the entries their order.
void TSortLinesItem::Finish() {
    // The added end follows the commoner kind in the input; a tie, or no line ends at all, gives
    // LF. Only the input's last entry can receive it, so that it doesn't run into the next line
    // when sorted forward.
    FAddedEnd = FCrLfEnds > FLfEnds ? "\r\n" : "\n";
    if (!FEntries.empty() && FEntries.back().EndSize == 0) FEntries.back().AddsEnd = true;
    // The merge sort's buffer counts against the budget while it sorts.
    Building(FEntries.size() * sizeof(TEntry));
    const bool descending = FRunDescending;
    auto order = [this](const TEntry& a, const TEntry& b) {
        // Numeric takes precedence: with it set, the ignore-case setting has no effect.
        if (FRunNumeric) return CompareNumbers(a, b);
        if (FRunIgnoreCase) return CompareFolded(a.Key, a.KeySize, b.Key, b.KeySize);
        return CompareBytes(a.Key, a.KeySize, b.Key, b.KeySize);
    };
    // The sort is stable, so entries with equal keys keep their input order. Descending swaps the
    // arguments instead of reversing the result, which keeps that true in both directions.
    std::stable_sort(FEntries.begin(), FEntries.end(),
                     [this, &order, descending](const TEntry& a, const TEntry& b) {
                         Step();
                         return descending ? order(b, a) < 0 : order(a, b) < 0;
                     });
    FReady = true;
    FNext = 0;
}

TFlowState TSortLinesItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    if (!FReady) return TFlowState::NoneYet;
    if (FNext >= FEntries.size()) return TFlowState::OutOfItems;
    const TEntry& entry = FEntries[FNext++];
    // One copy takes the text with its own line end, as the two lie side by side in the block.
    data.assign(entry.Text, entry.Size + entry.EndSize);
    if (entry.AddsEnd) data += FAddedEnd;
    // FNext is already past this entry: with three entries, the third pull finds it at 3 and
    // answers LastItem. A lone entry is tested first, as it would otherwise be called LastItem
    // too.
    if (FEntries.size() == 1) return TFlowState::OnlyItem;
    return FNext == FEntries.size() ? TFlowState::LastItem : TFlowState::OneItem;
}

std::string TSortLinesItem::OverBudgetText(const std::string& limit) const {
    return "the entries it holds to sort are larger than the limit of " + limit;
}

const TSettingTable& TSortLinesItem::SettingTable() {
    static const TSettingTable table = {
        BoolSetting<TSortLinesItem>("descending", OnItem(), &TSortLinesItem::Descending,
                                    &TSortLinesItem::SetDescending, "The largest key first", "Descending"),
        BoolSetting<TSortLinesItem>(
            "numeric", OnItem(), &TSortLinesItem::Numeric, &TSortLinesItem::SetNumeric,
            "Keys compare by the number they begin with; none counts as 0", "Numeric"),
        BoolSetting<TSortLinesItem>("ignoreCase", OnItem(), &TSortLinesItem::IgnoreCase,
                                    &TSortLinesItem::SetIgnoreCase, "Letters compare in either case (ASCII)",
                                    "Ignore case"),
        IntSetting<TSortLinesItem>("field", OnItem(), &TSortLinesItem::Field, &TSortLinesItem::SetField,
                                   "0 sorts by the whole entry, N by its N-th field", "Field"),
        TextSetting<TSortLinesItem>("separator", OnItem(), &TSortLinesItem::Separator,
                                    &TSortLinesItem::SetSeparator, "The byte between fields", "Separator",
                                    "\t"),
    };
    return table;
}

void RegisterSortLinesItem(TItemRegistry& registry) {
    registry.Register<TSortLinesItem>("Sort lines", "Sorts the entries of a multiple input",
                                      TItemCategory::StreamOperations, 10);
}
