#pragma once

#include "framework/SettingTable.h"
#include "regexp/RegExpSettings.h"

// The settings of a pattern item, declared once for Select, Split and Replace: the pattern as the
// text of the item's "pattern" element and its option boxes as that element's attributes. A file
// without the element leaves the pattern and its options as they are; a box whose attribute is
// missing is unchecked. Global is a setting only of a kind that shows its box.
template <class T> TSettingTable PatternSettingTable(bool withGlobal) {
    const auto box = [](const char* key, bool (TRegExpSettings::*get)() const,
                        void (TRegExpSettings::*set)(bool), const char* help, const char* caption) {
        return DeclareSetting<T, bool>(
            key, AttributeOf("pattern", true), TSettingType::Bool, false,
            [get](const T& item) { return (item.Pattern.*get)(); },
            [set](T& item, bool value) { (item.Pattern.*set)(value); }, help, caption);
    };
    TSettingTable table = {
        DeclareSetting<T, std::string>(
            "pattern", TextOf("pattern", true), TSettingType::Text, std::string(),
            [](const T& item) { return item.Pattern.Pattern(); },
            [](T& item, const std::string& pattern) { item.Pattern.SetPattern(pattern); },
            "The regular expression, in ECMAScript's syntax", "Pattern"),
        box("ignoreCase", &TRegExpSettings::IgnoreCase, &TRegExpSettings::SetIgnoreCase,
            "Letters match in either case (ASCII rules)", "Ignore case"),
        box("multiLine", &TRegExpSettings::MultiLine, &TRegExpSettings::SetMultiLine,
            "^ and $ match at every line end, not only at the ends of the text", "Multi-line"),
    };
    if (withGlobal)
        table.push_back(box("global", &TRegExpSettings::Global, &TRegExpSettings::SetGlobal,
                            "Every match is replaced, not only the first", "Global"));
    return table;
}
