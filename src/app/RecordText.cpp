/*
 * Turns a link's record into tool tip text: a headline with the total, then a line for each entry
 * the record still holds. Visible replaces line ends and tabs, so an entry cannot break over
 * several lines.
 */
#include "RecordText.h"

#include "framework/LinkRecord.h"

const char* const RecordMarks[RecordMarkCount] = {
    "\xE2\x86\x90", // ← carriage return
    "\xE2\x86\xB5", // ↵ line feed
    "\xE2\x86\x92", // → tab
};

namespace {

// An entry on one line: its line ends and tabs as symbols.
std::string Visible(const std::string& text) {
    std::string shown;
    // A lower bound only: each symbol takes three bytes in place of one.
    shown.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            shown += RecordMarks[0];
        else if (c == '\n')
            shown += RecordMarks[1];
        else if (c == '\t')
            shown += RecordMarks[2];
        else
            shown += c;
    }
    return shown;
}

} // namespace

std::string RecordText(const TLinkRecord& record) {
    if (record.Count() == 0) return "Nothing passed in the last run";
    const std::vector<TLinkRecord::TEntry> entries = record.Entries();
    std::string text =
        std::to_string(record.Count()) + (record.Count() == 1 ? " entry passed" : " entries passed");
    // The record may hold fewer entries than passed: with 120 passed and 50 held, the headline
    // ends "; the last 50:".
    if (entries.size() < record.Count()) text += "; the last " + std::to_string(entries.size()) + ":";
    for (const TLinkRecord::TEntry& entry : entries)
        text += "\n" + Visible(entry.Text) + (entry.Cut ? " \xE2\x80\xA6 (cut)" : "");
    return text;
}
