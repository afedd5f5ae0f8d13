/*
 * Moves settings between an item and its XML element, driven by a table of declarations. Saving
 * turns each value into text and puts it where the declaration's Place says. Loading goes through
 * ValueIn, which finds the attribute or child element and leaves the conversion to
 * ValueOfAttribute or ValueOfText. The alternative a TSettingValue holds must match the
 * declaration's Type, since std::get throws on a mismatch.
 */
#include "framework/SettingTable.h"

#include "xml/Attributes.h"
#include "xml/Errors.h"
#include "xml/XmlDocument.h"

#include <map>

namespace {

// "keep, lf or crlf"
std::string ChoiceList(const std::vector<std::string>& choices) {
    std::string list;
    // The first name is tested before the last, so a lone choice gets no separator; of three
    // names, i = 1 gets the comma and i = 2 gets " or ".
    for (size_t i = 0; i < choices.size(); ++i)
        list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return list;
}

// place names where the text stands, for the error.
TSettingValue ChoiceOf(const TSettingDeclaration& setting, const std::string& text,
                       const std::string& place) {
    // The match is exact, case included, and the index becomes the value: with keep, lf and crlf,
    // "lf" gives 1 and "LF" is refused.
    for (size_t i = 0; i < setting.Choices.size(); ++i)
        if (setting.Choices[i] == text) return static_cast<int32_t>(i);
    throw EValueError(place, "'" + text + "' is not a valid value: use " + ChoiceList(setting.Choices));
}

TSettingValue ValueOfAttribute(const TSettingDeclaration& setting, const TXmlElement& element,
                               const std::string& name) {
    switch (setting.Type) {
    case TSettingType::Bool: return GetAttrBool(element, name, std::get<bool>(setting.Default));
    case TSettingType::Int: return GetAttrInt(element, name, std::get<int32_t>(setting.Default));
    case TSettingType::Text: return GetAttrStr(element, name, std::get<std::string>(setting.Default));
    case TSettingType::Choice:
        // Only a missing attribute takes the default; an empty one goes on to ChoiceOf, which
        // refuses it unless an empty name is among the choices.
        if (!element.HasAttribute(name)) return setting.Default;
        return ChoiceOf(setting, element.Attribute(name), AttributePlace(element, name));
    }
    return setting.Default;
}

// ValueIn calls this once the child is known to exist, so empty text is converted like other text
// and does not fall back to the default.
TSettingValue ValueOfText(const TSettingDeclaration& setting, const TXmlElement& child) {
    const std::string text = child.Text();
    switch (setting.Type) {
    case TSettingType::Bool: return AttrToBool(text);
    case TSettingType::Int: return StrToInt(text);
    case TSettingType::Text: return text;
    case TSettingType::Choice: return ChoiceOf(setting, text, "element " + setting.Element);
    }
    return setting.Default;
}

// The value the item's element gives the setting; false when it is to stay as it is.
bool ValueIn(const TSettingDeclaration& setting, const TXmlElement& element, TSettingValue& value) {
    if (setting.Place == TSettingPlace::Attribute) {
        value = ValueOfAttribute(setting, element, setting.Key);
        return true;
    }
    const TXmlElement child = element.SelectSingleNode(setting.Element);
    if (!child) {
        value = setting.Default;
        return !setting.KeptWithoutElement;
    }
    // From here KeptWithoutElement no longer counts: a child that is there but lacks the attribute
    // gives the default.
    value = setting.Place == TSettingPlace::ElementText ? ValueOfText(setting, child)
                                                        : ValueOfAttribute(setting, child, setting.Key);
    return true;
}

} // namespace

std::string SettingFileText(const TSettingDeclaration& setting, const TSettingValue& value) {
    switch (setting.Type) {
    case TSettingType::Bool: return BoolToAttr(std::get<bool>(value));
    case TSettingType::Int: return std::to_string(std::get<int32_t>(value));
    case TSettingType::Text: return std::get<std::string>(value);
    // A number outside Choices throws from at(); a negative one does too, as the cast makes it
    // huge.
    case TSettingType::Choice: return setting.Choices.at(static_cast<size_t>(std::get<int32_t>(value)));
    }
    return std::string();
}

void SaveSettings(const TSettingTable& table, const TBaseItem& item, TXmlElement& element) {
    std::map<std::string, TXmlElement> children;
    for (const TSettingDeclaration& setting : table) {
        const std::string text = SettingFileText(setting, setting.Get(item));
        if (setting.Place == TSettingPlace::Attribute) {
            element.SetAttribute(setting.Key, text);
            continue;
        }
        // Settings that name the same Element share one child: the first emplace adds the entry
        // and appends the element, later ones get added == false and write to that child.
        auto [at, added] = children.emplace(setting.Element, TXmlElement());
        if (added) at->second = element.AppendElement(setting.Element);
        if (setting.Place == TSettingPlace::ElementText)
            at->second.SetText(text);
        else
            at->second.SetAttribute(setting.Key, text);
    }
}

// Values are set one by one, so when a later setting is refused by an exception, those before it
// stay changed.
void LoadSettings(const TSettingTable& table, TBaseItem& item, const TXmlElement& element) {
    for (const TSettingDeclaration& setting : table) {
        TSettingValue value;
        if (ValueIn(setting, element, value)) setting.Set(item, value);
    }
}

// The result points into the table, so it holds only while the table lives unchanged.
const TSettingDeclaration* FindSetting(const TSettingTable& table, const std::string& key) {
    for (const TSettingDeclaration& setting : table)
        if (setting.Key == key) return &setting;
    return nullptr;
}
