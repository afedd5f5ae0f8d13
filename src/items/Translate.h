#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"

#include <vector>

// One row of the translation table: a plain text to look for and the text to put in its place.
struct TTranslation {
    std::string Search;
    std::string Replace;
};

// Applies a table of plain search-and-replace rows, in table order, to every entry of a stream
// and passes the entry on with its state. The rows are read at every pull, so an edit made during
// a run applies to the entries pulled after it; the two flags are read when the run starts.
class TTranslateItem : public TBaseItem {
public:
    static constexpr const char* KindName = "translate";
    TTranslateItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TTranslateItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();
    void SaveToNode(TXmlElement& element) override;
    void LoadFromNode(const TXmlElement& element) override;

    void RunStart() override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    // The rows of the table, which never end in a wholly empty row. The grid shows one empty row
    // after them, which becomes a real row as soon as something is typed into it.
    const std::vector<TTranslation>& Rows() const { return FRows; }
    size_t ShownRowCount() const { return FRows.size() + 1; }
    // Row may be the number of rows, which adds a row at the end.
    void SetSearch(size_t row, const std::string& text);
    void SetReplace(size_t row, const std::string& text);
    void AddRow(const std::string& search, const std::string& replace);
    // Puts an empty row before row; at the end, where the grid shows one already, none.
    void InsertRow(size_t row);
    // Deletes a row; false when there is no such row.
    bool DeleteRow(size_t row);
    bool CanDeleteRow(size_t row) const;
    // Move a row by one place; each returns the row's new index (the selection follows it), or
    // row itself when it cannot move.
    size_t MoveRowUp(size_t row);
    size_t MoveRowDown(size_t row);

    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool ignoreCase);
    bool Global() const { return FGlobal; }
    void SetGlobal(bool global);

    // Applies every row to text with the given flags: what a pull does to each entry.
    void Translate(std::string& text, bool ignoreCase, bool global);

    TLinkPoint* lpInput;
    TLinkPoint* lpOutput;

private:
    TTranslation& EditRow(size_t row);
    bool Differs(size_t row, std::string TTranslation::*cell, const std::string& text) const;
    void Edited();
    void DropEmptyTail();
    void ReplaceAll(std::string& text, const TTranslation& row, bool ignoreCase);

    std::vector<TTranslation> FRows;
    bool FIgnoreCase = false;
    bool FGlobal = false;
    // The flags as the run took them at its start.
    bool FRunIgnoreCase = false;
    bool FRunGlobal = false;
    std::string FScratch; // the text being built by a replace-all, reused from entry to entry
};

class TItemRegistry;
void RegisterTranslateItem(TItemRegistry& registry);
