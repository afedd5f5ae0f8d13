#pragma once

#include "framework/SettingTable.h"
#include "items/FileBaseItem.h"

#include <cstdint>

// The File item with a streaming reader: one entry per pull, cut into lines (each ends at LF, so
// CR LF and LF files both give lines), blocks of a fixed length or pieces ending at a separator
// text. Entries keep their terminators.
class TFileStreamItem : public TFileBaseItem {
public:
    static constexpr const char* KindName = "largefile";
    enum TReadType { rtNone = -1, rtLines = 0, rtBlocks = 1, rtSeparator = 2 };
    // The lines of the read type list, by read type.
    static constexpr const char* ReadTypeCaptions[3] = {"Line by line",
                                                        "Fixed size blocks (length):", "Separator:"};

    TFileStreamItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TFileStreamItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    void ItemCreated() override;
    // Where the entry last handed out lies in the reader's buffer, for a consumer that answers for
    // a buffer's lines at once; false unless it is a line that came whole from the buffer.
    bool LastLineInBuffer(TFileReader::TBufferLines& lines) const {
        return FRunReadType == rtLines && Reader.LastLineInBuffer(lines);
    }

    // The selected line of the read type list, rtNone when none is selected.
    int ReadType() const { return FReadType; }
    void SetReadType(int readType);
    // The block length (read type 1) or the separator (read type 2), as typed.
    const std::string& ReadParam() const { return FReadParam; }
    void SetReadParam(const std::string& param);

protected:
    void TakeRunSettings() override;
    TFlowState ReadNext(std::string& data) override;
    std::string OverBudgetText(const std::string& limit) const override;

private:
    void TakeReadType();
    [[gnu::noinline]] TFlowState ReadOther(std::string& data);
    TFlowState ReadBlock(std::string& data);
    TFlowState ReadPiece(std::string& data);

    int FReadType = rtNone;
    std::string FReadParam;
    // Taken at RunStart.
    int FRunReadType = rtNone;
    int32_t FBlockLength = 0;
    std::string FTerminator; // LF for lines, else the separator
};

class TItemRegistry;
void RegisterFileStreamItem(TItemRegistry& registry);
