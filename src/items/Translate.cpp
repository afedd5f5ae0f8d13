#include "items/Translate.h"

#include "framework/ItemRegistry.h"
#include "xml/Attributes.h"

#include <algorithm>
#include <utility>

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool MatchesAt(const std::string& text, size_t at, const std::string& search) {
    for (size_t i = 0; i < search.size(); ++i)
        if (UpperAscii(text[at + i]) != UpperAscii(search[i])) return false;
    return true;
}

// The first place at or after `from` where search occurs; letter case by ASCII rules when asked.
size_t Find(const std::string& text, const std::string& search, size_t from, bool ignoreCase) {
    if (!ignoreCase) return text.find(search, from);
    if (search.size() > text.size()) return std::string::npos;
    for (size_t at = from; at + search.size() <= text.size(); ++at)
        if (MatchesAt(text, at, search)) return at;
    return std::string::npos;
}

// A text that grows by replacements reports its size whenever it grew by this much.
constexpr size_t BuildingReportStep = 1 << 20;

} // namespace

TTranslateItem::TTranslateItem() : TBaseItem(Geometry()) {
    SetTitle(" Translate");
    lpInput = DeclaredPort("input");
    lpOutput = DeclaredPort("output");
    PassesOn = true;
}

const TKindGeometry& TTranslateItem::Geometry() {
    static const TKindGeometry geometry = {
        {211, 191}, // size
        NoLimit,    // minimum
        NoLimit,    // maximum
        WithResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 168, 49, 17}, akLeft | akBottom},
            {TLinkPointType::lptOutputMultiple, "output", "output", {64, 168, 49, 17}, akLeft | akBottom},
        },
    };
    return geometry;
}

void TTranslateItem::RunStart() {
    TBaseItem::RunStart();
    FRunIgnoreCase = FIgnoreCase;
    FRunGlobal = FGlobal;
}

TFlowState TTranslateItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpInput->IsLinked()) return TFlowState::OutOfItems;
    TFlowState state = Pull(lpInput, data);
    if (CarriesData(state)) Translate(data, FRunIgnoreCase, FRunGlobal);
    return state;
}

void TTranslateItem::Translate(std::string& text, bool ignoreCase, bool global) {
    for (const TTranslation& row : FRows) {
        if (text.empty()) return;
        if (row.Search.empty()) continue;
        if (global) {
            ReplaceAll(text, row, ignoreCase);
        } else {
            size_t at = Find(text, row.Search, 0, ignoreCase);
            if (at != std::string::npos) text.replace(at, row.Search.size(), row.Replace);
        }
    }
}

// Builds the result beside the text, so that the scan only ever looks at the text as it was
// before this row: inserted text is never searched again, and occurrences never overlap.
void TTranslateItem::ReplaceAll(std::string& text, const TTranslation& row, bool ignoreCase) {
    size_t at = Find(text, row.Search, 0, ignoreCase);
    if (at == std::string::npos) return;
    FScratch.clear();
    size_t from = 0;
    size_t reported = 0;
    for (; at != std::string::npos; at = Find(text, row.Search, from, ignoreCase)) {
        FScratch.append(text, from, at - from);
        FScratch += row.Replace;
        from = at + row.Search.size();
        if (FScratch.size() >= reported + BuildingReportStep) {
            reported = FScratch.size();
            Building(reported);
        }
    }
    FScratch.append(text, from, std::string::npos);
    text.swap(FScratch);
}

TTranslation& TTranslateItem::EditRow(size_t row) {
    if (row >= FRows.size()) FRows.resize(row + 1);
    return FRows[row];
}

void TTranslateItem::Edited() {
    DropEmptyTail();
    Changed(iaSettings);
}

// A row typed into and emptied again, or moved to the end while empty, goes: the empty row the
// grid shows after the rows takes its place.
void TTranslateItem::DropEmptyTail() {
    while (!FRows.empty() && FRows.back().Search.empty() && FRows.back().Replace.empty())
        FRows.pop_back();
}

void TTranslateItem::SetSearch(size_t row, const std::string& text) {
    if (!Differs(row, &TTranslation::Search, text)) return;
    EditRow(row).Search = text;
    Edited();
}

void TTranslateItem::SetReplace(size_t row, const std::string& text) {
    if (!Differs(row, &TTranslation::Replace, text)) return;
    EditRow(row).Replace = text;
    Edited();
}

// Whether setting a cell changes the table; an empty text on the row past the end adds none.
bool TTranslateItem::Differs(size_t row, std::string TTranslation::*cell, const std::string& text) const {
    if (row > FRows.size()) return false;
    if (row == FRows.size()) return !text.empty();
    return FRows[row].*cell != text;
}

void TTranslateItem::AddRow(const std::string& search, const std::string& replace) {
    FRows.push_back({search, replace});
    Edited();
}

void TTranslateItem::InsertRow(size_t row) {
    FRows.insert(FRows.begin() + static_cast<ptrdiff_t>(std::min(row, FRows.size())), TTranslation());
    Edited();
}

bool TTranslateItem::CanDeleteRow(size_t row) const {
    return row < FRows.size();
}

bool TTranslateItem::DeleteRow(size_t row) {
    if (!CanDeleteRow(row)) return false;
    FRows.erase(FRows.begin() + static_cast<ptrdiff_t>(row));
    Edited();
    return true;
}

size_t TTranslateItem::MoveRowUp(size_t row) {
    if (row == 0 || row >= FRows.size()) return row;
    std::swap(FRows[row - 1], FRows[row]);
    Edited();
    return row - 1;
}

size_t TTranslateItem::MoveRowDown(size_t row) {
    if (row + 1 >= FRows.size()) return row;
    std::swap(FRows[row], FRows[row + 1]);
    Edited();
    return row + 1;
}

void TTranslateItem::SetIgnoreCase(bool ignoreCase) {
    ChangeSetting(FIgnoreCase, ignoreCase);
}

void TTranslateItem::SetGlobal(bool global) {
    ChangeSetting(FGlobal, global);
}

void TTranslateItem::SaveToNode(TXmlElement& element) {
    TBaseItem::SaveToNode(element);
    TXmlElement translations = element.AppendElement("translations");
    // A table without rows still shows, and so stores, its one empty row.
    static const std::vector<TTranslation> emptyRow(1);
    for (const TTranslation& row : FRows.empty() ? emptyRow : FRows) {
        TXmlElement item = translations.AppendElement("translationitem");
        SetAttrStr(item, "search", row.Search);
        item.SetText(row.Replace);
    }
}

void TTranslateItem::LoadFromNode(const TXmlElement& element) {
    TBaseItem::LoadFromNode(element);
    TXmlElement translations = element.SelectSingleNode("translations");
    // The element is the whole table: loaded again into the same item (an undone edit), it
    // replaces the rows rather than adding to them.
    FRows.clear();
    for (TXmlElement node = translations.FirstChild(); node; node = node.NextSibling())
        if (node.NodeName() == "translationitem")
            FRows.push_back({GetAttrStr(node, "search", ""), node.Text()});
    // A table without rows is stored with the empty row its grid shows; that row, and any empty
    // rows at the end of a file, are not rows of the table.
    DropEmptyTail();
    Changed(iaSettings);
}

const TSettingTable& TTranslateItem::SettingTable() {
    static const TSettingTable table = {
        BoolSetting<TTranslateItem>("ignorecase", OnItem(), &TTranslateItem::IgnoreCase,
                                    &TTranslateItem::SetIgnoreCase,
                                    "Searches match letters in either case (ASCII)", "Ignore case"),
        BoolSetting<TTranslateItem>("global", OnItem(), &TTranslateItem::Global, &TTranslateItem::SetGlobal,
                                    "Every occurrence of a search text is replaced, not only the first",
                                    "Global replace"),
    };
    return table;
}

void RegisterTranslateItem(TItemRegistry& registry) {
    registry.Register<TTranslateItem>("Translate", "Translate, perform a sequence of plain string replaces",
                                      TItemCategory::StringOperations, 100);
}
