/*
 * Checks the record of entries that have passed over a link. A record keeps the newest entries
 * within a bound on their number and on their bytes, while Count goes on counting those already
 * dropped. The first tests feed a record directly through Note; the last lets the engine fill
 * records during a run, which it does only with RecordLinks set. There the record hangs on the
 * link's port and is gone once the port is linked anew.
 */
#include "framework/LinkRecord.h"
#include "TestItems.h"
#include "items/Viewer.h"

#include <gtest/gtest.h>

namespace {

// Adds up the text that is really held, to compare with MaxBytes independently of the record's own
// bookkeeping.
size_t KeptBytes(const std::vector<TLinkRecord::TEntry>& entries) {
    size_t bytes = 0;
    for (const auto& entry : entries)
        bytes += entry.Text.size();
    return bytes;
}

} // namespace

TEST(LinkRecord, KeepsTheNewestEntriesWithinItsBound) {
    struct TCase {
        const char* Name;
        size_t Entries;
        size_t EntrySize;
        size_t Kept;    // how many entries remain
        bool NewestCut; // whether the newest is kept only in part
    };
    const TCase cases[] = {
        {"a million entries of one byte", 1000000, 1, TLinkRecord::MaxEntries, false},
        {"three short entries", 3, 5, 3, false},
        {"entries of 1000 bytes: as many as fit", 20, 1000, 4, false},
        {"one entry of 10 MB: its beginning", 1, 10 * 1024 * 1024, 1, true},
        {"entries of 10 MB: the newest only, cut", 3, 10 * 1024 * 1024, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLinkRecord record;
        std::string entry;
        for (size_t i = 0; i < c.Entries; ++i) {
            // The letter follows from the entry's index, so the first byte of a kept entry tells
            // which one it is, up to a multiple of 26.
            entry.assign(c.EntrySize, static_cast<char>('a' + i % 26));
            record.Note(TFlowState::OneItem, entry);
        }
        const auto entries = record.Entries();
        // Count covers every entry noted, including those no longer kept.
        EXPECT_EQ(record.Count(), c.Entries);
        ASSERT_EQ(entries.size(), c.Kept);
        EXPECT_LE(KeptBytes(entries), TLinkRecord::MaxBytes);
        EXPECT_EQ(entries.back().Cut, c.NewestCut);
        // Oldest first, the newest last.
        EXPECT_EQ(entries.back().Text[0], static_cast<char>('a' + (c.Entries - 1) % 26));
        if (entries.size() > 1) {
            // With 20 entries of 1000 bytes and 4 kept, the newest has index 19 and starts with
            // 't', and the oldest kept has index 16 and starts with 'q'.
            EXPECT_EQ(entries.front().Text[0], static_cast<char>('a' + (c.Entries - c.Kept) % 26));
        }
    }
}

TEST(LinkRecord, CountsOnlyStatesThatCarryAnEntryAndForgetsOnClear) {
    TLinkRecord record;
    // Of these five states OneItem and LastItem carry an entry, which gives the count of 2. The
    // text plays no part in that: LastItem counts although its text is empty.
    record.Note(TFlowState::NoneYet, "");
    record.Note(TFlowState::OneItem, "one");
    record.Note(TFlowState::NoneOnce, "");
    record.Note(TFlowState::LastItem, "");
    record.Note(TFlowState::OutOfItems, "");
    EXPECT_EQ(record.Count(), 2u);
    ASSERT_EQ(record.Entries().size(), 2u);
    EXPECT_EQ(record.Entries()[0].Text, "one");
    EXPECT_EQ(record.Entries()[1].Text, ""); // an empty entry is still an entry
    record.Clear();
    EXPECT_EQ(record.Count(), 0u);
    EXPECT_TRUE(record.Entries().empty());
}

TEST(LinkRecord, ARecordingRunNotesEachLinkAndANewLinkHasNoRecord) {
    TStructure structure(TestRegistry());
    auto* source = structure.Create<TScriptItem>();
    auto* viewer = structure.Create<TViewerItem>();
    auto* idle = structure.Create<TScriptItem>();
    auto* idleViewer = structure.Create<TViewerItem>();
    source->Script = {{TFlowState::OneItem, "one"}, {TFlowState::LastItem, "two"}};
    source->Output->LinkTo(viewer->LinkPoint1);
    // This source ends without giving an entry, so its link should get a record that is empty, as
    // opposed to no record at all.
    idle->Script = {{TFlowState::OutOfItems, ""}};
    idle->Output->LinkTo(idleViewer->LinkPoint1);

    structure.Engine().RunExecute();
    EXPECT_EQ(viewer->LinkPoint1->Record, nullptr) << "a run records only when asked to";

    structure.Engine().RecordLinks = true;
    // The first run has played the scripts. Setting Next back to 0 lets the second run play them
    // from the beginning.
    source->Next = idle->Next = 0;
    structure.Engine().RunExecute();
    ASSERT_NE(viewer->LinkPoint1->Record, nullptr);
    EXPECT_EQ(viewer->LinkPoint1->Record->Count(), 2u);
    EXPECT_EQ(viewer->LinkPoint1->Record->Entries().back().Text, "two");
    ASSERT_NE(idleViewer->LinkPoint1->Record, nullptr);
    EXPECT_EQ(idleViewer->LinkPoint1->Record->Count(), 0u);

    // The viewer linked anew: both ends of the new link, and the end it left, have no record.
    viewer->LinkPoint1->LinkTo(idle->Output);
    EXPECT_EQ(viewer->LinkPoint1->Record, nullptr);
    EXPECT_EQ(idle->Output->Record, nullptr);
    EXPECT_EQ(source->Output->Record, nullptr);
}
