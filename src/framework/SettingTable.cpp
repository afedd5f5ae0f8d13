#include "framework/SettingTable.h"

#include "xml/Attributes.h"
#include "xml/XmlDocument.h"

#include <map>

namespace {

TSettingValue ValueOfAttribute(const TSettingDeclaration& setting, const TXmlElement& element,
                               const std::string& name) {
    switch (setting.Type) {
    case TSettingType::Bool: return GetAttrBool(element, name, std::get<bool>(setting.Default));
    case TSettingType::Int: return GetAttrInt(element, name, std::get<int32_t>(setting.Default));
    case TSettingType::Text: return GetAttrStr(element, name, std::get<std::string>(setting.Default));
    case TSettingType::Lines:
        return LfToCrLf(GetAttrStr(element, name, std::get<std::string>(setting.Default)));
    }
    return setting.Default;
}

TSettingValue ValueOfText(const TSettingDeclaration& setting, const TXmlElement& child) {
    const std::string text = child.Text();
    switch (setting.Type) {
    case TSettingType::Bool: return AttrToBool(text);
    case TSettingType::Int: return StrToInt(text);
    case TSettingType::Text: return text;
    case TSettingType::Lines: return LfToCrLf(text);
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
    case TSettingType::Lines: return CrLfToLf(std::get<std::string>(value));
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
        auto [at, added] = children.emplace(setting.Element, TXmlElement());
        if (added) at->second = element.AppendElement(setting.Element);
        if (setting.Place == TSettingPlace::ElementText)
            at->second.SetText(text);
        else
            at->second.SetAttribute(setting.Key, text);
    }
}

void LoadSettings(const TSettingTable& table, TBaseItem& item, const TXmlElement& element) {
    for (const TSettingDeclaration& setting : table) {
        TSettingValue value;
        if (ValueIn(setting, element, value)) setting.Set(item, value);
    }
}

const TSettingDeclaration* FindSetting(const TSettingTable& table, const std::string& key) {
    for (const TSettingDeclaration& setting : table)
        if (setting.Key == key) return &setting;
    return nullptr;
}
