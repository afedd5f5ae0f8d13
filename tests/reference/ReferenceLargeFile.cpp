/*
 * Hands the contents of a file to whatever pulls from the read port, as lines, fixed blocks or
 * pieces that end at a separator. RunStart checks the settings, fixes the read type for the run
 * and opens the reader; each GetData then cuts one entry from it, and RunEnd closes it. Edits to
 * the settings go through ChangeSetting, and a table exposes them by name. The registry at the end
 * holds this item beside the other kinds a run can draw.
 */
#include "reference/ReferenceLargeFile.h"

#include "framework/ItemRegistry.h"
#include "items/Count.h"
#include "items/Drop.h"
#include "items/File.h"
#include "items/FileStream.h"
#include "items/Index.h"
#include "items/Invert.h"
#include "items/Join.h"
#include "items/Limit.h"
#include "items/Merge.h"
#include "items/Replace.h"
#include "items/Select.h"
#include "items/Split.h"
#include "items/StrLowerCase.h"
#include "items/StrReverse.h"
#include "items/StrTrim.h"
#include "items/StrUpperCase.h"
#include "items/Viewer.h"
#include "xml/Attributes.h"
#include "xml/Errors.h"

TReferenceLargeFileItem::TReferenceLargeFileItem() : TBaseItem(Geometry()) {
    SetTitle(" Large File");
    lpInput = DeclaredPort("write");
    lpOutput = DeclaredPort("read");
}

const TKindGeometry& TReferenceLargeFileItem::Geometry() {
    return TFileStreamItem::Geometry();
}

void TReferenceLargeFileItem::ItemCreated() {
    if (FReadType == rtNone) FReadType = rtLines;
}

void TReferenceLargeFileItem::SetReadType(int readType) {
    // A value outside 0 to 2, say 7, is stored as rtNone, which TakeReadType refuses when a run
    // starts.
    ChangeSetting(FReadType, readType >= rtLines && readType <= rtSeparator ? readType : int(rtNone));
}

void TReferenceLargeFileItem::SetReadParam(const std::string& param) {
    ChangeSetting(FReadParam, param);
}

void TReferenceLargeFileItem::SetPath(const std::string& path) {
    ChangeSetting(FPath, path);
}

void TReferenceLargeFileItem::SetLineEnds(int lineEnds) {
    ChangeSetting(FLineEnds, lineEnds >= 0 && lineEnds <= 2 ? lineEnds : 0);
}

bool TReferenceLargeFileItem::ReadProgress(TReadProgress& progress) const {
    // FReading decides rather than IsOpen, because ReadNext closes the reader after the last line
    // while its position and size stay readable until RunEnd.
    if (!FReading) return false;
    progress.Bytes = Reader.Position();
    progress.Size = Reader.Size();
    progress.Sized = progress.Size > 0;
    return true;
}

void TReferenceLargeFileItem::RunStart() {
    TBaseItem::RunStart();
    FReading = false;
    try {
        // The settings are checked before the file is opened. A bad one throws out of RunStart,
        // whereas a file that cannot be opened is reported on the item, which then has no entries
        // to give.
        TakeReadType();
    } catch (const EError& e) {
        throw EError(std::string("LargeFile initialization error: ") + e.what());
    }
    Reader.Close();
    try {
        if (!lpInput->Peer() && lpOutput->Peer()) Reader.Open(FPath);
        FReading = Reader.IsOpen();
    } catch (const EError& e) {
        ReportItemError(e.what());
    }
}

void TReferenceLargeFileItem::TakeReadType() {
    // ReadNext goes by this copy, so a read type changed during a run waits for the next one.
    FRunReadType = FReadType;
    switch (FReadType) {
    case rtLines: FTerminator = "\n"; break;
    case rtBlocks:
        FBlockLength = StrToInt(FReadParam);
        // ReadBlock takes a size_t: a length of 0 would give empty blocks without end, and -1
        // would turn into a huge count.
        if (FBlockLength <= 0) throw EError("LargeFile: Block length must be 1 or more");
        break;
    case rtSeparator:
        // ReadPiece looks at the first byte of the terminator, so an empty one must not get
        // through.
        if (FReadParam.empty()) throw EError("LargeFile: Please provide separator");
        FTerminator = FReadParam;
        break;
    default: throw EError("LargeFile: Unknown ReadType");
    }
}

void TReferenceLargeFileItem::RunEnd() {
    TBaseItem::RunEnd();
    Reader.Close();
    FReading = false;
}

void TReferenceLargeFileItem::RunPass(bool& done) {
    done = true;
}

TFlowState TReferenceLargeFileItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    return Reader.IsOpen() ? ReadNext(data) : TFlowState::OutOfItems;
}

TFlowState TReferenceLargeFileItem::ReadNext(std::string& data) {
    if (FRunReadType == rtBlocks) {
        // The file stays open at its end, so every pull after the last block is an empty LastItem.
        Reader.ReadBlock(static_cast<size_t>(FBlockLength), data);
        return Reader.AtEnd() ? TFlowState::LastItem : TFlowState::OneItem;
    }
    // An empty file ends here without an entry. A file of "a\nb" gives "a\n" as OneItem and "b" as
    // LastItem; the pull after that finds the reader closed and gets OutOfItems from GetData.
    if (Reader.AtEnd()) {
        Reader.Close();
        return TFlowState::OutOfItems;
    }
    Reader.ReadPiece(FTerminator, data);
    if (!Reader.AtEnd()) return TFlowState::OneItem;
    Reader.Close();
    return TFlowState::LastItem;
}

const TSettingTable& TReferenceLargeFileItem::SettingTable() {
    using T = TReferenceLargeFileItem;
    static const TSettingTable table = {
        IntSetting<T>("readtype", OnItem(), &T::ReadType, &T::SetReadType, "", "", rtLines),
        TextSetting<T>("readparam", OnItem(), &T::ReadParam, &T::SetReadParam, "", ""),
        TextSetting<T>("path", TextOf("path"), &T::Path, &T::SetPath, "", ""),
        ChoiceSetting<T>("lineEnds", OnItem(), &T::LineEnds, &T::SetLineEnds, {"keep", "lf", "crlf"}, "", ""),
    };
    return table;
}

const TItemRegistry& ReferenceRegistry() {
    // Built once, on the first call; later calls share the same registry.
    static const TItemRegistry registry = [] {
        TItemRegistry r;
        RegisterFileItem(r);
        RegisterViewerItem(r);
        RegisterSplitItem(r);
        RegisterSelectItem(r);
        RegisterReplaceItem(r);
        RegisterStrReverseItem(r);
        RegisterStrUpperCase(r);
        RegisterStrLowercase(r);
        RegisterStrTrimItem(r);
        RegisterJoinItem(r);
        RegisterLimitItem(r);
        RegisterMergeItem(r);
        RegisterInvertItem(r);
        RegisterIndexItem(r);
        RegisterCountItem(r);
        RegisterDropItem(r);
        r.Register<TReferenceLargeFileItem>("Large file", "The Large file item as it reads today",
                                            TItemCategory::InputOutput, 200);
        return r;
    }();
    return registry;
}
