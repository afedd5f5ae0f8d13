#pragma once

#include "xml/XmlDocument.h"

#include <string>
#include <vector>

class TBaseItem;
class TStructure;

// What a load did.
struct TLoadResult {
    bool Loaded = false; // false: the file could not be read or parsed
    int Items = 0;
    int Unknown = 0;
    int Unresolved = 0;
    int Links = 0;
    // Why the text could not be read or parsed, when Loaded is false: "FILE: is a folder, not a
    // file", "no document element found at line 1, column 16".
    std::string Reason;
};

// What a save wrote.
struct TSaveResult {
    size_t Items = 0;
    int Links = 0;
};

// Loads the file in place of the structure's items. The items are built apart and replace the
// structure's own (TStructure::TakeItemsFrom) only when the whole file loaded; then the structure is
// unmodified. A load that fails leaves the structure, its items and its modified flag as they were:
// a file that cannot be read or parsed (or holds a NUL) gives Loaded false and the Reason; a value that
// cannot be taken (a text that should be an integer, a number of ports above the limit) raises EValueError
// (EConvertError for a conversion) naming the attribute and the item: "attribute color of link
// output of item 1 (tinyconst): 'red' is not a valid integer value".
TLoadResult LoadStructure(TStructure& structure, const std::string& fileName);
// As LoadStructure, from the text of a document.
TLoadResult LoadStructureFromText(TStructure& structure, const std::string& text);
// As LoadStructure, from a document already parsed.
TLoadResult LoadStructureFromDocument(TStructure& structure, TXmlDocument& document);
// Writes the whole structure (WriteFileAtomically: through a symbolic link, never onto a device or
// pipe); raises EError naming the file when it cannot be written, and "Cannot save: the value of
// item 2 (const) holds a NUL byte at offset N" for a text no file can hold; either way the old
// file and the modified flag stay as they were. Saved, the structure is unmodified.
TSaveResult SaveStructure(TStructure& structure, const std::string& fileName);
// The document SaveStructure would write; raises the same NUL error.
std::string SaveStructureToText(TStructure& structure);
// A fragment for the clipboard: the document of some of the structure's items, in Items order,
// with the links among them and no others; "Cannot copy: the value of item 2 (const) holds a NUL
// byte at offset N" for a text no document can hold.
std::string SaveItemsToText(TStructure& structure, const std::vector<TBaseItem*>& items);

// "$" and at least six upper-case hexadecimal digits.
std::string ColorToAttr(uint32_t color);
