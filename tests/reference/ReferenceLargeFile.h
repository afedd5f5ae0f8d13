#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"
#include "reference/ReferenceReader.h"

#include <cstdint>
#include <string>

class TItemRegistry;

// The Large file item as it reads today, on the reference reader: the same name in structure
// files, title, ports and settings, and the same entries, states, status and read progress for a
// file it reads. It only reads: a structure that links its "write to file" port reads nothing.
class TReferenceLargeFileItem : public TBaseItem {
public:
    static constexpr const char* KindName = "largefile";
    enum TReadType { rtNone = -1, rtLines = 0, rtBlocks = 1, rtSeparator = 2 };

    TReferenceLargeFileItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TReferenceLargeFileItem"; }
    static const TSettingTable& SettingTable();

    bool ReachesOutside() const override { return true; }
    bool ReadProgress(TReadProgress& progress) const override;
    void ItemCreated() override;
    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    int ReadType() const { return FReadType; }
    void SetReadType(int readType);
    const std::string& ReadParam() const { return FReadParam; }
    void SetReadParam(const std::string& param);
    const std::string& Path() const { return FPath; }
    void SetPath(const std::string& path);
    int LineEnds() const { return FLineEnds; }
    void SetLineEnds(int lineEnds);

    TLinkPoint* lpInput;  // "write to file"
    TLinkPoint* lpOutput; // "read from file"

private:
    void TakeReadType();
    TFlowState ReadNext(std::string& data);

    TReferenceReader Reader;
    int FReadType = rtNone;
    std::string FReadParam;
    std::string FPath;
    int FLineEnds = 0;
    bool FReading = false;
    int FRunReadType = rtNone;
    int32_t FBlockLength = 0;
    std::string FTerminator;
};

// The kinds the differential run draws, with the reference Large file in place of the real one.
const TItemRegistry& ReferenceRegistry();
