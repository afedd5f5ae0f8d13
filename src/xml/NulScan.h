#pragma once

#include <string>

// True when a document's bytes hold a NUL character, raw or as a character reference (&#0;,
// &#x00;) outside comments and CDATA sections; reason then says which and where ("line L, column
// C", C counting code units). XML allows neither, and the parser would silently cut the text at a
// reference. UTF-16 and UTF-32 documents are read by their code units, so their zero bytes count
// only where a whole unit is zero.
bool FindNul(const std::string& document, std::string& reason);
