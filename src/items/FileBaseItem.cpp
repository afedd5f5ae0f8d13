/*
 * Works either as a writer, which pulls and writes one entry per pass, or as a reader, which reads
 * only when a consumer pulls. RunStart resets the run's state and opens at most one stream; which
 * one is open then decides what RunPass and GetData do. In a writing item, FEntry and FLastState
 * carry an answer from the pass that pulled it to the consumer's next pull. RunEnd closes both
 * streams.
 */
#include "items/FileBaseItem.h"

#include "framework/Structure.h"
#include "items/FileHandle.h"
#include "xml/Errors.h"
#include "xml/XmlDocument.h"

#include <unistd.h>

namespace {

// A named array, because FStatus is compared by address and not by text: both uses in RunPass must
// see the same pointer.
const char Waiting[] = "(waiting...)";

} // namespace

TFileBaseItem::TFileBaseItem(const std::string& title, const TKindGeometry& geometry) : TBaseItem(geometry) {
    SetTitle(title);
    lpInput = DeclaredPort("write");
    lpOutput = DeclaredPort("read");
}

// A size of {177, 113} gives the maximum {0, 113}: the height is fixed, and the 0 leaves the width
// free.
TKindGeometry TFileBaseItem::FileGeometry(TSize size, int portTop) {
    return {
        size,
        size,             // minimum
        {0, size.Height}, // maximum
        WithResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "write", "write to file", {8, portTop, 73, 17}},
            {TLinkPointType::lptOutputMultiple, "read", "read from file", {88, portTop, 81, 17}},
        },
    };
}

void TFileBaseItem::ItemDeleting() {
    BridgeLinks(lpInput, lpOutput);
}

TSettingDeclaration TFileBaseItem::PathSetting() {
    return TextSetting<TFileBaseItem>("path", TextOf("path"), &TFileBaseItem::Path, &TFileBaseItem::SetPath,
                                      "The file it reads or writes", "Path");
}

TSettingDeclaration TFileBaseItem::LineEndsSetting() {
    return ChoiceSetting<TFileBaseItem>(
        "lineEnds", OnItem(), &TFileBaseItem::LineEnds, &TFileBaseItem::SetLineEnds, {"keep", "lf", "crlf"},
        "The line ends of what it writes: keep (as they come), lf or crlf; a CR that no LF follows stays",
        "Line ends");
}

void TFileBaseItem::SetPath(const std::string& path) {
    ChangeSetting(FPath, path);
}

void TFileBaseItem::SetLineEnds(int lineEnds) {
    // A number outside the list, such as 3 or -1, becomes Keep, so the cast never yields an
    // unnamed value.
    const bool known =
        lineEnds >= static_cast<int>(TLineEnds::Keep) && lineEnds <= static_cast<int>(TLineEnds::CrLf);
    ChangeSetting(FLineEnds, known ? static_cast<TLineEnds>(lineEnds) : TLineEnds::Keep);
}

void TFileBaseItem::RunStart() {
    TBaseItem::RunStart();
    FEntry.clear();
    FLastState = TFlowState::NoneYet;
    FStatus = nullptr;
    FReading = false;
    TakeRunSettings();
    OpenStream();
}

void TFileBaseItem::OpenStream() {
    // A file left open by a run that ended before this item's RunEnd is closed first.
    Reader.Close();
    FWriter.Close();
    // A read of an endless device, or one that waits for a pipe, ends when the run is stopped.
    auto stopCheck = [this] { Structure()->Engine().CheckStopRequested(); };
    // The checks are set before the stream is opened, because Reader.Open already hands its stop
    // check to an open that may wait.
    Reader.SetStopCheck(stopCheck);
    Reader.SetGrowthCheck([this](uint64_t bytes) { Building(static_cast<size_t>(bytes)); });
    FWriter.SetStopCheck(stopCheck);
    FWriter.SetLineEnds(FLineEnds);
    try {
        // The input decides first: with both ports linked the item writes, and its output passes
        // on what was written. With neither linked, nothing is opened.
        if (lpInput->Peer())
            FStandardStream ? FWriter.CreateStandardOutput() : FWriter.Create(FPath);
        else if (lpOutput->Peer())
            FStandardStream ? Reader.OpenStandardInput() : Reader.Open(FPath);
        // Skipped when opening raises, so FReading keeps the false that RunStart gave it.
        FReading = Reader.IsOpen();
    } catch (const EError& e) {
        // The run goes on without this item's file, but the failure is reported.
        ReportItemError(e.what());
    }
}

void TFileBaseItem::ListRunFiles(std::vector<TRunFileUse>& files) const {
    // Must choose as OpenStream does, or the files listed would differ from those the run opens.
    if (lpInput->Peer())
        files.push_back(FStandardStream ? TRunFileUse{StandardOutputName, true, STDOUT_FILENO}
                                        : TRunFileUse{FPath, true});
    else if (lpOutput->Peer())
        files.push_back(FStandardStream ? TRunFileUse{StandardInputName, false, STDIN_FILENO}
                                        : TRunFileUse{FPath, false});
}

bool TFileBaseItem::ReadProgress(TReadProgress& progress) const {
    if (!FReading) return false;
    progress.Bytes = Reader.Position();
    progress.Size = Reader.Size();
    // The reader gives size 0 for a pipe, a device or an empty file; progress then has a byte
    // count but no total.
    progress.Sized = progress.Size > 0;
    return true;
}

void TFileBaseItem::RunEnd() {
    TBaseItem::RunEnd();
    Reader.Close();
    FWriter.Close();
    FReading = false;
}

void TFileBaseItem::RunPass(bool& done) {
    TBaseItem::RunPass(done);
    // A reading item, or one whose file failed to open, has nothing to do in a pass and is done at
    // once; reading happens in GetData.
    if (!FWriter.IsOpen() || !lpInput->Peer()) {
        done = true;
        return;
    }
    FLastState = Pull(lpInput, FEntry);
    switch (FLastState) {
    case TFlowState::OnlyItem:
        WriteEntry("writing only item");
        done = true;
        break;
    case TFlowState::OneItem:
        WriteEntry("writing...");
        done = false;
        break;
    case TFlowState::LastItem:
        WriteEntry("writing last item");
        done = true;
        break;
    case TFlowState::OutOfItems:
        StatusText = FStatus = "out of items";
        done = true;
        break;
    case TFlowState::NoneYet:
    case TFlowState::NoneOnce:
        if (FStatus != Waiting) StatusText = FStatus = Waiting;
        done = false;
        break;
    }
}

void TFileBaseItem::WriteEntry(const char* status) {
    // Set once per change, not once per entry.
    if (FStatus != status) StatusText = FStatus = status;
    FWriter.Write(FEntry);
}

TFlowState TFileBaseItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    // The consumer's pull never reaches the input here: it gets what the last pass pulled and
    // wrote.
    if (FWriter.IsOpen()) return PassOn(data);
    if (Reader.IsOpen()) return ReadNext(data);
    return TFlowState::OutOfItems;
}

TFlowState TFileBaseItem::PassOn(std::string& data) {
    // Swapped, not copied: the consumer's old buffer becomes the next pull's.
    data.swap(FEntry);
    // After the swap FEntry holds the consumer's old text, which must not go out as an entry.
    FEntry.clear();
    TFlowState state = FLastState;
    // Keeps an answer from being handed out twice: after a OneItem is taken, a second pull before
    // the next pass gets NoneYet and an empty text.
    FLastState = TFlowState::NoneYet;
    return state;
}
