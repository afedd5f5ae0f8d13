/*
 * Lists the stored settings of items, finds items by position or by kind, and changes settings by
 * way of the file format. ApplySettingChanges saves the structure to text, parses that, edits the
 * item elements and loads the document back. Until that load the edits touch the parsed copy and
 * not the live items, so an error on the way leaves the structure alone.
 */
#include "document/StructureSettings.h"

#include "document/StructureFile.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "xml/Errors.h"
#include "xml/XmlDocument.h"

#include <cctype>
#include <cstdlib>

namespace {

// Nodes that are not elements are left out: counted, they would shift the positions by which
// ApplySettingChanges matches elements to items.
std::vector<TXmlElement> ChildElements(const TXmlElement& parent) {
    std::vector<TXmlElement> children;
    for (TXmlElement node = parent.FirstChild(); node; node = node.NextSibling())
        if (node.IsElement()) children.push_back(node);
    return children;
}

// An item without a kind, or whose kind has no table, gets the shared empty table, so it lists no
// settings and every name is refused for it. The table is static because a reference to it is
// returned.
const TSettingTable& SettingsOf(const TBaseItem& item) {
    static const TSettingTable none;
    return item.Kind() && item.Kind()->Settings ? *item.Kind()->Settings : none;
}

// The saved structure's item elements, one per item in Items order.
std::vector<TXmlElement> SavedItems(TStructure& structure, TXmlDocument& document) {
    // The caller owns the document, since the elements returned refer into it and edits made
    // through them must show there.
    const TXmlLoadResult loaded = document.LoadXml(SaveStructureToText(structure));
    if (!loaded.Ok) throw EError("Cannot read the saved structure back: " + loaded.Reason);
    return ChildElements(document.DocumentElement());
}

// Writes the value where the item's element keeps the setting, making the child element when the
// element has none.
// A box's value as a user writes it: 1, 0, true, false, yes, no, on or off in any letter case, as
// the file's "1" or "0". A file reads every other text as true; a command line refuses it.
std::string BoxValue(const std::string& value, const std::string& where) {
    std::string word = value;
    // The cast matters for bytes above 127: where char is signed they are negative, and tolower is
    // undefined for such values.
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "1" || word == "true" || word == "yes" || word == "on") return "1";
    if (word == "0" || word == "false" || word == "no" || word == "off") return "0";
    throw EError(where + " is a box: give 1, 0, true, false, yes, no, on or off, not \"" + value + "\"");
}

// Edits one item's element. A box is normalised here; any other value goes in as given and is
// judged by the load that follows.
void ApplyChange(TXmlElement saved, const TBaseItem& item, const TSettingChange& change,
                 const std::string& label) {
    const std::string origin = change.Origin.empty() ? "" : change.Origin + ": ";
    const TSettingDeclaration* setting = FindSetting(SettingsOf(item), change.Name);
    if (!setting) throw EError(origin + label + " has no setting " + change.Name);
    const std::string value = setting->Type == TSettingType::Bool
                                  ? BoxValue(change.Value, origin + "setting " + change.Name + " of " + label)
                                  : change.Value;
    if (setting->Place == TSettingPlace::Attribute) {
        saved.SetAttribute(change.Name, value);
        return;
    }
    // An existing child is reused, so a second change of the same setting overwrites the first
    // instead of adding another element.
    TXmlElement child = saved.SelectSingleNode(setting->Element);
    if (!child) child = saved.AppendElement(setting->Element);
    if (setting->Place == TSettingPlace::ElementText)
        child.SetText(value);
    else
        child.SetAttribute(change.Name, value);
}

// A decimal number from 1 up; 0 for anything else.
size_t PositiveNumber(const std::string& text) {
    // At most 18 digits are taken, so strtoull cannot overflow. Signs and spaces are refused,
    // while leading zeros pass: "007" gives 7.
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
    // Counts the items of this kind. With largefile, const, largefile, "largefile:2" reaches seen
    // 2 at index 2 and returns 3; when the number is too high, seen ends as the total for the
    // message.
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
    std::vector<TItemSettings> list;
    for (size_t i = 0; i < structure.Items.size(); ++i) {
        const TBaseItem& item = *structure.Items[i];
        TItemSettings settings{i + 1, item.Kind() ? item.Kind()->Name : "unknown", {}};
        for (const TSettingDeclaration& setting : SettingsOf(item))
            settings.Settings.push_back({setting.Key, SettingFileText(setting, setting.Get(item))});
        list.push_back(std::move(settings));
    }
    return list;
}

size_t FindItemByReference(const TStructure& structure, const std::string& reference) {
    // The last colon splits the reference, so what follows it must be the number even if the
    // kind's name held a colon.
    const size_t colon = reference.rfind(':');
    if (colon != std::string::npos) return FindByKind(structure, reference, colon);
    const size_t position = PositiveNumber(reference);
    if (position == 0)
        throw EError("\"" + reference +
                     "\" names no item: give its position (1, 2, ...) or its kind and number "
                     "(largefile:2)");
    if (position > structure.Items.size())
        throw EError("there is no item " + reference + ": the structure has " +
                     std::to_string(structure.Items.size()) +
                     (structure.Items.size() == 1 ? " item" : " items"));
    return position;
}

void ApplySettingChanges(TStructure& structure, const std::vector<TSettingChange>& changes) {
    // Going on would still rebuild the items and mark the structure unmodified.
    if (changes.empty()) return;
    TXmlDocument document;
    const std::vector<TXmlElement> saved = SavedItems(structure, document);
    for (const TSettingChange& change : changes) {
        if (change.Position < 1 || change.Position > saved.size() || change.Position > structure.Items.size())
            throw EError("there is no item " + std::to_string(change.Position));
        const TBaseItem& item = *structure.Items[change.Position - 1];
        ApplyChange(saved[change.Position - 1], item, change, ItemLabel(change.Position, item));
    }
    // The load replaces the items, so pointers to the old ones must not be used after this.
    LoadStructureFromDocument(structure, document);
}
