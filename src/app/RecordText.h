#pragma once

#include <string>

class TLinkRecord;

// What a cord's tool tip says of its link's record: how many entries passed, then the last of
// them one to a line, their line ends and tabs shown as symbols and a cut one marked.
std::string RecordText(const TLinkRecord& record);
