#pragma once

#include "framework/SettingTable.h"
#include "items/EntryRouter.h"
#include "items/FileReader.h"
#include "regexp/RegExp.h"
#include "regexp/RegExpSettings.h"

#include <cstdint>
#include <vector>

class TFileStreamItem;

// Routes each entry of its input, unchanged and in order, to "matches" or "doesn't match". It
// holds one entry at a time until the consumer of its port takes it, and drops it when that
// consumer is gone.
class TSelectItem : public TEntryRouterItem {
public:
    static constexpr const char* KindName = "select";
    TSelectItem();
    static const TKindGeometry& Geometry();
    const char* ClassName() const override { return "TSelectItem"; }
    // The stored settings, in file order.
    static const TSettingTable& SettingTable();

    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    TRegExpSettings Pattern{this, false};
    TLinkPoint* lpInput;
    TLinkPoint* lpMatch;
    TLinkPoint* lpNoMatch;

private:
    TLinkPoint* HeldPort() const override { return FHeldMatches ? lpMatch : lpNoMatch; }
    // Whether the pattern matches the held entry: looked up in the marks of its buffer when it is
    // a line of a Large file's buffer that one search could mark, else searched on its own.
    bool HeldEntryMatches();
    // The rest of HeldEntryMatches: marks the lines of a buffer seen for the first time, or
    // searches the entry. lines: where the entry lies in its buffer, if it does.
    [[gnu::noinline]] bool SearchHeldEntry(const TFileReader::TBufferLines* lines);

    TRegExp FEngine;
    bool FHeldMatches = false;
    // The Large file reading lines into the input, when one does.
    const TFileStreamItem* FLineSource = nullptr;
    // The lines of the buffer last seen, from its line FMarkedFirst on: marked (FMarked) or to be
    // searched one by one.
    uint64_t FMarkedGeneration = 0;
    size_t FMarkedFirst = 0;
    bool FMarked = false;
    std::vector<unsigned char> FMarks;
};

class TItemRegistry;
void RegisterSelectItem(TItemRegistry& registry);
