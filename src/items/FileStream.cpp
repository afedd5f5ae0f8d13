#include "items/FileStream.h"

#include "framework/ItemRegistry.h"
#include "xml/Attributes.h"
#include "xml/Errors.h"

TFileStreamItem::TFileStreamItem() : TFileBaseItem(" Large File", Geometry()) {}

const TKindGeometry& TFileStreamItem::Geometry() {
    static const TKindGeometry geometry = FileGeometry({249, 137}, 116);
    return geometry;
}

void TFileStreamItem::ItemCreated() {
    TFileBaseItem::ItemCreated();
    if (FReadType == rtNone) FReadType = rtLines;
}

void TFileStreamItem::SetReadType(int readType) {
    ChangeSetting(FReadType, readType >= rtLines && readType <= rtSeparator ? readType : int(rtNone));
}

void TFileStreamItem::SetReadParam(const std::string& param) {
    ChangeSetting(FReadParam, param);
}

void TFileStreamItem::TakeRunSettings() {
    try {
        TakeReadType();
    } catch (const EError& e) {
        throw EError(std::string("LargeFile initialization error: ") + e.what());
    }
}

void TFileStreamItem::TakeReadType() {
    FRunReadType = FReadType;
    switch (FReadType) {
    // A line ends at LF: a CR LF line keeps its CR LF, and a lone CR ends nothing.
    case rtLines: FTerminator = "\n"; break;
    case rtBlocks:
        FBlockLength = StrToInt(FReadParam);
        // A length of 0 would give empty entries without end, a negative one nothing sensible.
        if (FBlockLength <= 0) throw EError("LargeFile: Block length must be 1 or more");
        break;
    case rtSeparator:
        if (FReadParam.empty()) throw EError("LargeFile: Please provide separator");
        FTerminator = FReadParam;
        break;
    default: throw EError("LargeFile: Unknown ReadType");
    }
}

TFlowState TFileStreamItem::ReadNext(std::string& data) {
    // Most lines lie whole in the buffer: that case costs a few tests and a copy, and the rest is
    // a call away so that it costs this one nothing.
    if (FRunReadType == rtLines && Reader.ReadLineWithin(data)) return TFlowState::OneItem;
    return ReadOther(data);
}

TFlowState TFileStreamItem::ReadOther(std::string& data) {
    return FRunReadType == rtBlocks ? ReadBlock(data) : ReadPiece(data);
}

TFlowState TFileStreamItem::ReadBlock(std::string& data) {
    // The file stays open at its end, so every pull after the last block is an empty LastItem.
    Reader.ReadBlock(static_cast<size_t>(FBlockLength), data);
    return Reader.AtEnd() ? TFlowState::LastItem : TFlowState::OneItem;
}

TFlowState TFileStreamItem::ReadPiece(std::string& data) {
    if (Reader.AtEnd()) {
        Reader.Close();
        return TFlowState::OutOfItems;
    }
    if (FRunReadType == rtLines)
        Reader.ReadLine(data);
    else
        Reader.ReadPiece(FTerminator, data);
    if (!Reader.AtEnd()) return TFlowState::OneItem;
    Reader.Close();
    return TFlowState::LastItem;
}

std::string TFileStreamItem::OverBudgetText(const std::string& limit) const {
    if (FRunReadType == rtBlocks)
        return "a block is larger than the limit of " + limit + "; read shorter blocks";
    return std::string(FRunReadType == rtLines ? "a line" : "a piece up to the separator") +
           " is larger than the limit of " + limit + "; read the file in blocks of a set length";
}

const TSettingTable& TFileStreamItem::SettingTable() {
    static const TSettingTable table = {
        IntSetting<TFileStreamItem>(
            "readtype", OnItem(), &TFileStreamItem::ReadType, &TFileStreamItem::SetReadType,
            "0 line by line, 1 blocks of a fixed length, 2 pieces ending at a separator", "Read type",
            rtLines),
        TextSetting<TFileStreamItem>(
            "readparam", OnItem(), &TFileStreamItem::ReadParam, &TFileStreamItem::SetReadParam,
            "The block length in bytes, or the separator text", "Read type parameter"),
        PathSetting(),
        LineEndsSetting(),
    };
    return table;
}

void RegisterFileStreamItem(TItemRegistry& registry) {
    registry.Register<TFileStreamItem>("Large file",
                                       "Read from or write to a file line by line or in fixed-size blocks",
                                       TItemCategory::InputOutput, 200);
}
