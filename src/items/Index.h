#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"

#include <cstdint>

// The widest a padded number may be: far beyond any use, small enough that a run's numbers stay
// in memory. A run refuses a wider one; the format length edit can take it as its maximum.
constexpr int32_t MaxPadWidth = 1000000;

// Numbers the entries of its count input, whose texts are ignored and whose states go out with the
// numbers: a start value, a step, and a format that may pad the numbers to a width. Without a
// count input it numbers without end.
class TIndexItem : public TBaseItem {
public:
    static constexpr const char* KindName = "index";
    static constexpr int FormatCount = 3;
    // The format list's entries, by index: variable length, zeroes, spaces.
    static const char* const FormatNames[FormatCount];

    TIndexItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TIndexItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    void ItemCreated() override;
    void RunStart() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    // The settings as typed; they become numbers only when a run starts.
    const std::string& StartText() const { return FStartText; }
    void SetStartText(const std::string& text);
    const std::string& StepText() const { return FStepText; }
    void SetStepText(const std::string& text);
    const std::string& FormatLengthText() const { return FFormatLengthText; }
    void SetFormatLengthText(const std::string& text);
    // The selected format entry; -1 when none is selected.
    int Format() const { return FFormat; }
    void SetFormat(int format);

    TLinkPoint* lpCount;
    TLinkPoint* lpOutput;

private:
    void ReadSettings();
    void MakeNumber(std::string& data);

    std::string FStartText = "1";
    std::string FStepText = "1";
    std::string FFormatLengthText = "6";
    int FFormat = -1;

    int32_t FNextNumber = 0;
    int32_t FNumberStep = 0;
    int FPadKind = -1;
    int32_t FPadWidth = 0;
    bool FFinished = false;
    std::string FCountText; // the count entry, whose text is never used
};

class TItemRegistry;
void RegisterIndexItem(TItemRegistry& registry);
