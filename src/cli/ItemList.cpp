/*
 * Writes a list of item settings as tab-separated lines or as one JSON object, both in the order
 * of the vector. An empty list gives no text in the first form and an empty "items" array in the
 * second.
 */
#include "cli/ItemList.h"

#include "cli/Json.h"

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // Doubling the backslash keeps a typed backslash and n apart from a line feed, which comes
        // out as \n.
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string ItemListText(const std::vector<TItemSettings>& items) {
    std::string out;
    for (const TItemSettings& item : items) {
        out += std::to_string(item.Position) + "\t" + item.Kind;
        for (const TItemSetting& setting : item.Settings)
            out += "\t" + setting.Name + "=" + Escaped(setting.Value);
        out += "\n";
    }
    return out;
}

std::string ItemListJson(const std::vector<TItemSettings>& items) {
    std::string out = "{\"items\":[";
    for (const TItemSettings& item : items) {
        // Comparing addresses finds the first item even when another has equal contents.
        if (&item != &items.front()) out += ",";
        out += "{\"position\":" + std::to_string(item.Position) + ",\"kind\":" + JsonString(item.Kind);
        for (const TItemSetting& setting : item.Settings)
            out += "," + JsonString(setting.Name) + ":" + JsonString(setting.Value);
        out += "}";
    }
    return out + "]}\n";
}
