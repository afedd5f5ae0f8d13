#pragma once

#include <string>

class TLinkRecord;

// What a cord's tool tip says of its link's record: how many entries passed, then the last of
// them one to a line, their line ends and tabs shown as symbols and a cut one marked.
std::string RecordText(const TLinkRecord& record);
// The symbols of a carriage return, a line feed and a tab (UTF-8): arrows that the common fonts
// have, not the control pictures of U+2400, which few of them draw.
constexpr int RecordMarkCount = 3;
extern const char* const RecordMarks[RecordMarkCount];
