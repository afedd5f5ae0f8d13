#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"

// The plain sink: pulls every entry of its input during a run and holds them, joined.
class TViewerItem : public TBaseItem {
public:
    static constexpr const char* KindName = "viewer";
    TViewerItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TViewerItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    void ShowRunOf(const TBaseItem& twin) override;

    // What the viewer shows; a save of it writes exactly these bytes.
    const std::string& Text() const { return FText; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wrap);
    // Counts the times Text was replaced rather than appended to: a view that saw the same count
    // only has to append what lies past the length it showed.
    uint64_t ReplaceCount() const { return FReplaceCount; }

    TLinkPoint* LinkPoint1;

protected:
    std::string OverBudgetText(const std::string& limit) const override;

private:
    std::string FText;
    std::string FEntry; // reused for every pull
    bool FWordWrap = false;
    uint64_t FReplaceCount = 0;
};

class TItemRegistry;
void RegisterViewerItem(TItemRegistry& registry);
