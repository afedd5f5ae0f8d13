/*
 * Converts between attribute texts and C++ values, and reads and writes them on XML elements. The
 * integer path runs from GetAttrInt through TryStrToInt to the hexadecimal or the decimal parser,
 * which report failure by returning false; the callers above turn that into an EConvertError.
 * Getters ask HasAttribute first, so an attribute that is present but empty is treated as a value
 * and does not give the default.
 */
#include "xml/Attributes.h"

#include "xml/Errors.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs start to be no greater than the text's size, as the subtraction is unsigned. Eight digits
// fill 32 bits exactly, so the sum cannot overflow. "$1F" gives 1, then 1 * 16 + 15 = 31. On
// failure value is left as it was.
bool ParseHex(const std::string& text, size_t start, int32_t& value) {
    size_t digits = text.size() - start;
    if (digits == 0 || digits > 8) return false;
    uint32_t result = 0;
    for (size_t i = start; i < text.size(); ++i) {
        int digit = HexDigit(text[i]);
        if (digit < 0) return false;
        result = result * 16 + static_cast<uint32_t>(digit);
    }
    value = static_cast<int32_t>(result);
    return true;
}

bool ParseDecimal(const std::string& text, int32_t& value) {
    size_t i = 0;
    bool negative = false;
    // The sign is consumed here, so a lone "+" or "-" then counts as empty and is refused.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    int64_t result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        result = result * 10 + (text[i] - '0');
        // The limit is one above INT32_MAX so that the digits of -2147483648 get through. Testing
        // after each digit also keeps the 64-bit sum from overflowing on long texts.
        if (result > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) result = -result;
    // Refuses 2147483648 without a minus sign, which the limit in the loop let pass.
    if (result < INT32_MIN || result > INT32_MAX) return false;
    value = static_cast<int32_t>(result);
    return true;
}

} // namespace

bool TryStrToInt(const std::string& text, int32_t& value) {
    if (!text.empty() && text[0] == '$') return ParseHex(text, 1, value);
    return ParseDecimal(text, value);
}

int32_t StrToInt(const std::string& text) {
    int32_t value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

std::string BoolToAttr(bool value) {
    return value ? "1" : "0";
}

// Only a text of five characters can spell "false", so other lengths are true at once, "no" and
// "00" included. Letters are lowered by hand for ASCII alone, independent of the locale.
bool AttrToBool(const std::string& text) {
    if (text.empty() || text == "0") return false;
    if (text.size() != 5) return true;
    static const char false_[] = "false";
    for (size_t i = 0; i < 5; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != false_[i]) return true;
    }
    return false;
}

std::string GetAttrStr(const TXmlElement& element, const std::string& name, const std::string& def) {
    if (!element.HasAttribute(name)) return def;
    return element.Attribute(name);
}

// A link is named by its own name attribute, other elements by their node name. For an item, or an
// element without a node name, the attribute stands alone.
std::string AttributePlace(const TXmlElement& element, const std::string& name) {
    std::string place = "attribute " + name;
    const std::string node = element.NodeName();
    if (node == "link") return place + " of link " + element.Attribute("name");
    if (node != "item" && !node.empty()) return place + " of element " + node;
    return place;
}

// An empty attribute raises the error too, since the decimal parser refuses a text without digits.
// The place is passed apart from the reason so that callers can extend it.
int32_t GetAttrInt(const TXmlElement& element, const std::string& name, int32_t def) {
    if (!element.HasAttribute(name)) return def;
    const std::string text = element.Attribute(name);
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(AttributePlace(element, name), "'" + text + "' is not a valid integer value");
    return value;
}

// An attribute present as "" gives false even where def is true.
bool GetAttrBool(const TXmlElement& element, const std::string& name, bool def) {
    if (!element.HasAttribute(name)) return def;
    return AttrToBool(element.Attribute(name));
}

void SetAttrStr(TXmlElement& element, const std::string& name, const std::string& value) {
    element.SetAttribute(name, value);
}

void SetAttrInt(TXmlElement& element, const std::string& name, int32_t value) {
    element.SetAttribute(name, std::to_string(value));
}

void SetAttrBool(TXmlElement& element, const std::string& name, bool value) {
    element.SetAttribute(name, BoolToAttr(value));
}

TXmlElement SaveTextElement(TXmlElement& parent, const std::string& name, const std::string& text) {
    TXmlElement child = parent.AppendElement(name);
    child.SetText(text);
    return child;
}

// def stands in for a missing child only; a child that exists gives its own text.
std::string LoadTextElement(const TXmlElement& parent, const std::string& name, const std::string& def) {
    TXmlElement child = parent.SelectSingleNode(name);
    return child ? child.Text() : def;
}
