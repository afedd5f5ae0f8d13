#include "document/StructureSettings.h"

#include "document/StructureFile.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "xml/Errors.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Attributes of an item element that are no settings: the kind, the place and size, and the
// number of ports, which the links of the file depend on.
const char* const FixedAttributes[] = {"class", "left", "top", "width", "height", "inputs", "outputs"};
// The child elements that hold one text. Translate's rows are elements of their own and no text.
const char* const TextElements[] = {"value", "path", "pattern", "replace", "comment"};
const char PatternElement[] = "pattern";

template <size_t N> bool IsOneOf(const std::string& name, const char* const (&names)[N]) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

std::vector<TXmlElement> ChildElements(const TXmlElement& parent) {
    std::vector<TXmlElement> children;
    for (TXmlElement node = parent.FirstChild(); node; node = node.NextSibling())
        if (node.IsElement()) children.push_back(node);
    return children;
}

size_t CountNamed(const std::vector<TXmlElement>& elements, const std::string& name) {
    return static_cast<size_t>(std::count_if(elements.begin(), elements.end(),
                                             [&](const TXmlElement& e) { return e.NodeName() == name; }));
}

// The settings of one saved item element, in the order the element holds them.
std::vector<TItemSetting> SettingsOf(const TXmlElement& element) {
    std::vector<TItemSetting> settings;
    for (const std::string& name : element.AttributeNames())
        if (!IsOneOf(name, FixedAttributes))
            settings.push_back({name, TSettingPlace::Attribute, element.Attribute(name)});
    const std::vector<TXmlElement> children = ChildElements(element);
    for (const TXmlElement& child : children) {
        const std::string name = child.NodeName();
        if (!IsOneOf(name, TextElements) || CountNamed(children, name) != 1) continue;
        settings.push_back({name, TSettingPlace::Text, child.Text()});
        if (name != PatternElement) continue;
        for (const std::string& attribute : child.AttributeNames())
            settings.push_back({attribute, TSettingPlace::PatternAttribute, child.Attribute(attribute)});
    }
    return settings;
}

// The saved structure's item elements, one per item in Items order.
std::vector<TXmlElement> SavedItems(TStructure& structure, TXmlDocument& document) {
    const TXmlLoadResult loaded = document.LoadXml(SaveStructureToText(structure));
    if (!loaded.Ok) throw EError("Cannot read the saved structure back: " + loaded.Reason);
    return ChildElements(document.DocumentElement());
}

void ApplyChange(const TXmlElement& saved, const TSettingChange& change, const std::string& label) {
    const std::vector<TItemSetting> settings = SettingsOf(saved);
    auto setting = std::find_if(settings.begin(), settings.end(),
                                [&](const TItemSetting& s) { return s.Name == change.Name; });
    if (setting == settings.end())
        throw EError((change.Origin.empty() ? "" : change.Origin + ": ") + label + " has no setting " +
                     change.Name);
    TXmlElement element = saved;
    switch (setting->Place) {
    case TSettingPlace::Attribute: element.SetAttribute(change.Name, change.Value); break;
    case TSettingPlace::Text: element.SelectSingleNode(change.Name).SetText(change.Value); break;
    case TSettingPlace::PatternAttribute:
        element.SelectSingleNode(PatternElement).SetAttribute(change.Name, change.Value);
        break;
    }
}

// A decimal number from 1 up; 0 for anything else.
size_t PositiveNumber(const std::string& text) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<size_t>(std::strtoull(text.c_str(), nullptr, 10));
}

size_t FindByKind(const TStructure& structure, const std::string& reference, size_t colon) {
    const std::string kind = reference.substr(0, colon);
    const size_t number = PositiveNumber(reference.substr(colon + 1));
    if (!structure.Registry().FindByName(kind))
        throw EError("no kind of item is named \"" + kind + "\" (in \"" + reference + "\")");
    if (number == 0) throw EError("\"" + reference + "\" needs a number from 1 after the colon");
    size_t seen = 0;
    for (size_t i = 0; i < structure.Items.size(); ++i) {
        const TItemClass* itemKind = structure.Items[i]->Kind();
        if (itemKind && itemKind->Name == kind && ++seen == number) return i + 1;
    }
    throw EError("there is no item " + reference + ": the structure has " + std::to_string(seen) +
                 " items of kind " + kind);
}

} // namespace

std::vector<TItemSettings> ListItemSettings(TStructure& structure) {
    TXmlDocument document;
    const std::vector<TXmlElement> saved = SavedItems(structure, document);
    std::vector<TItemSettings> list;
    for (size_t i = 0; i < saved.size() && i < structure.Items.size(); ++i) {
        const TItemClass* kind = structure.Items[i]->Kind();
        list.push_back({i + 1, kind ? kind->Name : "unknown", SettingsOf(saved[i])});
    }
    return list;
}

size_t FindItemByReference(const TStructure& structure, const std::string& reference) {
    const size_t colon = reference.rfind(':');
    if (colon != std::string::npos) return FindByKind(structure, reference, colon);
    const size_t position = PositiveNumber(reference);
    if (position == 0)
        throw EError("\"" + reference +
                     "\" names no item: give its position (1, 2, ...) or its kind and number "
                     "(largefile:2)");
    if (position > structure.Items.size())
        throw EError("there is no item " + reference + ": the structure has " +
                     std::to_string(structure.Items.size()) + " items");
    return position;
}

void ApplySettingChanges(TStructure& structure, const std::vector<TSettingChange>& changes) {
    if (changes.empty()) return;
    TXmlDocument document;
    const std::vector<TXmlElement> saved = SavedItems(structure, document);
    for (const TSettingChange& change : changes) {
        if (change.Position < 1 || change.Position > saved.size() || change.Position > structure.Items.size())
            throw EError("there is no item " + std::to_string(change.Position));
        ApplyChange(saved[change.Position - 1], change,
                    ItemLabel(change.Position, *structure.Items[change.Position - 1]));
    }
    LoadStructureFromDocument(structure, document);
}
