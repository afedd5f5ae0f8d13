/*
 * Splits a stream in two by whether the pattern matches each entry. RunPass pulls one entry and
 * settles the match at once; HeldPort turns that result into a port, and GetData hands the entry
 * out through the router base. When a file stream item feeds the input, the lines of a whole
 * buffer are tested in one search and later entries only look up their mark.
 */
#include "items/Select.h"

#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/FileStream.h"
#include "items/PatternSettings.h"
#include "xml/XmlDocument.h"

TSelectItem::TSelectItem() : TEntryRouterItem(Geometry()) {
    SetTitle(" Select");
    lpInput = DeclaredPort("input");
    lpMatch = DeclaredPort("match");
    lpNoMatch = DeclaredPort("nomatch");
}

const TKindGeometry& TSelectItem::Geometry() {
    static const TKindGeometry geometry = {
        {218, 104}, // size
        {218, 104}, // minimum
        {0, 104},   // maximum
        WithResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "input", {8, 80, 41, 17}},
            {TLinkPointType::lptOutputMultiple, "match", "matches", {56, 80, 57, 17}},
            {TLinkPointType::lptOutputMultiple, "nomatch", "doesn't match", {120, 80, 89, 17}},
        },
    };
    return geometry;
}

void TSelectItem::RunStart() {
    TBaseItem::RunStart();
    Pattern.ConfigureRegExp(FEngine);
    FEngine.SetWorkMeter(this);
    // Looked up once per run. It is null when another kind of item feeds the input, and then each
    // entry is searched on its own.
    FLineSource = dynamic_cast<const TFileStreamItem*>(LinkedItem(lpInput));
    FMarkedGeneration = 0;
    FMarked = false;
    StartRouting();
}

void TSelectItem::RunEnd() {
    TBaseItem::RunEnd();
    EndRouting();
}

void TSelectItem::RunPass(bool& done) {
    if (!ReadyToPull(lpInput, done)) return;
    const TFlowState state = Pull(lpInput, HeldEntry);
    NoteAnswer(state, done);
    Held = CarriesData(state);
    // Asked straight after the pull, because LastLineInBuffer speaks of the source's last line,
    // which has to be the entry now held.
    if (Held) FHeldMatches = HeldEntryMatches();
    InputEnded = done;
}

bool TSelectItem::HeldEntryMatches() {
    TFileReader::TBufferLines lines;
    const bool inBuffer = FLineSource && FLineSource->LastLineInBuffer(lines);
    if (inBuffer && lines.Generation == FMarkedGeneration && FMarked && lines.Line >= FMarkedFirst)
        return FMarks[lines.Line - FMarkedFirst] != 0;
    return SearchHeldEntry(inBuffer ? &lines : nullptr);
}

bool TSelectItem::SearchHeldEntry(const TFileReader::TBufferLines* lines) {
    if (lines && lines->Generation != FMarkedGeneration) {
        // The first line of a buffer seen here: the lines from it to the buffer's last whole
        // line are searched at once, where one search tells the same as a search of each.
        FMarkedGeneration = lines->Generation;
        FMarkedFirst = lines->Line;
        FMarked = FEngine.TestLines(lines->Begin, lines->Ends, lines->Line, lines->Count, FMarks);
        if (FMarked) return FMarks[0] != 0;
    }
    return FEngine.Test(HeldEntry);
}

TFlowState TSelectItem::GetData(TLinkPoint* port, std::string& data) {
    return HandOut(port, data);
}

const TSettingTable& TSelectItem::SettingTable() {
    static const TSettingTable table = PatternSettingTable<TSelectItem>(false);
    return table;
}

void RegisterSelectItem(TItemRegistry& registry) {
    registry.Register<TSelectItem>("Select",
                                   "Only let through entries from a multiple input that match a RegExp (or "
                                   "don't)",
                                   TItemCategory::RegExps, 20);
}
