#pragma once

#include "xml/XmlDocument.h"

#include <cstdint>
#include <string>

// Value encodings of structure files.

// Decimal with an optional sign, or "$" and up to eight hexadecimal digits (taken as 32 bits, so
// "$FFFFFFFF" is -1). Anything else raises EConvertError "'text' is not a valid integer value".
int32_t StrToInt(const std::string& text);
// As StrToInt, false instead of the error.
bool TryStrToInt(const std::string& text, int32_t& value);

std::string BoolToAttr(bool value);
// False for "", "0" and "FALSE" in any letter case; true for anything else.
bool AttrToBool(const std::string& text);

// How errors name an attribute: "attribute color of link output", "attribute inputs" (of the item
// element itself).
std::string AttributePlace(const TXmlElement& element, const std::string& name);

// Absent attributes (or a none element) give the default. GetAttrInt raises EConvertError naming
// the attribute.
std::string GetAttrStr(const TXmlElement& element, const std::string& name, const std::string& def);
int32_t GetAttrInt(const TXmlElement& element, const std::string& name, int32_t def);
bool GetAttrBool(const TXmlElement& element, const std::string& name, bool def);

void SetAttrStr(TXmlElement& element, const std::string& name, const std::string& value);
void SetAttrInt(TXmlElement& element, const std::string& name, int32_t value);
void SetAttrBool(TXmlElement& element, const std::string& name, bool value);

// A text as a child element, stored as it stands: every byte, CR and LF too, reads back as it was.
TXmlElement SaveTextElement(TXmlElement& parent, const std::string& name, const std::string& text);
// The text of the first child element of that name; def when there is none.
std::string LoadTextElement(const TXmlElement& parent, const std::string& name, const std::string& def);
