#pragma once

#include "xml/XmlDocument.h"

#include <string>

class TStructure;

// What a load did.
struct TLoadResult {
    bool Loaded = false; // false: the file could not be read or parsed
    int Items = 0;
    int Unknown = 0;
    int Unresolved = 0;
    std::string Summary; // the status text, e.g. "2 items loaded, 1 links"
};

// Empties the structure and loads the file. A file that cannot be read or parsed is reported in an
// error box and the status text; a text that should be an integer and is not ends the load with
// EConvertError, leaving the items made so far.
TLoadResult LoadStructure(TStructure& structure, const std::string& fileName);
// As LoadStructure, from the text of a document.
TLoadResult LoadStructureFromText(TStructure& structure, const std::string& text);
// Writes the whole structure; raises EError naming the file when it cannot be written, and then
// leaves the old file, the status text and the modified flag as they were.
void SaveStructure(TStructure& structure, const std::string& fileName);
// The document SaveStructure would write.
std::string SaveStructureToText(TStructure& structure);

// "$" and at least six upper-case hexadecimal digits.
std::string ColorToAttr(uint32_t color);
