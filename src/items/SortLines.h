#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Records its whole input, then hands the entries out sorted, one per pass. Entries are compared
// without their line ends, byte by byte (or by their leading number, or with ASCII letters folded
// to capitals), by the whole entry or by one field of it; entries of equal keys keep their input
// order. Each goes out with the line end it came with; a last entry without one gets the line end
// most entries had (LF when none had one), so that the output is lines.
class TSortLinesItem : public TBaseItem {
public:
    static constexpr const char* KindName = "sortlines";
    TSortLinesItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TSortLinesItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    void ItemDeleting() override;
    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;
    std::string OverBudgetText(const std::string& limit) const override;

    bool Descending() const { return FDescending; }
    void SetDescending(bool descending);
    bool Numeric() const { return FNumeric; }
    void SetNumeric(bool numeric);
    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool ignoreCase);
    // 0: the whole entry; N: the N-th field, counted from 1.
    int Field() const { return FField; }
    void SetField(int field);
    // The byte between fields.
    const std::string& Separator() const { return FSeparator; }
    void SetSeparator(const std::string& separator);

    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;

    // One recorded entry: its text and line end lie in the item's store, its key within the text.
    // A numeric key is the number's integer digits without leading zeroes, with its sign and the
    // fraction's digits without trailing zeroes beside them.
    struct TEntry {
        const char* Text;
        const char* Key;
        const char* Fraction;
        size_t Size; // without the line end
        size_t KeySize;
        uint32_t FractionSize;
        uint8_t EndSize; // 0, 1 (LF) or 2 (CR LF)
        bool Negative;
        bool AddsEnd; // the last entry of the input, which had no line end, gets one
    };

private:
    void Record(const std::string& text);
    void FindKey(TEntry& entry) const;
    void Finish();
    size_t Bytes() const;

    bool FDescending = false;
    bool FNumeric = false;
    bool FIgnoreCase = false;
    int FField = 0;
    std::string FSeparator = "\t";

    // The settings as the run took them at its start.
    bool FRunDescending = false;
    bool FRunNumeric = false;
    bool FRunIgnoreCase = false;
    int FRunField = 0;
    char FRunSeparator = '\t';

    // The texts lie in blocks, each entry whole in one, so that a key is one run of bytes.
    std::vector<std::unique_ptr<char[]>> FBlocks;
    size_t FBlockBytes = 0; // allocated
    size_t FBlockFree = 0;  // left in the last block
    char* FBlockEnd = nullptr;
    std::vector<TEntry> FEntries;
    size_t FLfEnds = 0;
    size_t FCrLfEnds = 0;
    std::string FAddedEnd;
    bool FReady = false;
    size_t FNext = 0;
    std::string FText; // the entry being pulled, reused from pull to pull
};

class TItemRegistry;
void RegisterSortLinesItem(TItemRegistry& registry);
