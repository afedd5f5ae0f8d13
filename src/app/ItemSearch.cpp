/*
 * Finds items by case-insensitive substring, looking in each item's caption and title, its kind's
 * caption and the values of its text and choice settings; one matching text is enough.
 */
#include "ItemSearch.h"

#include "framework/ItemRegistry.h"
#include "framework/Structure.h"

std::vector<std::string> SearchTexts(const TBaseItem& item) {
    std::vector<std::string> texts{item.Caption(), item.Title()};
    const TItemClass* kind = item.Kind();
    if (!kind) return texts;
    texts.push_back(kind->Caption);
    if (!kind->Settings) return texts;
    for (const TSettingDeclaration& setting : *kind->Settings)
        if (setting.Type == TSettingType::Text || setting.Type == TSettingType::Choice)
            texts.push_back(SettingFileText(setting, setting.Get(item)));
    return texts;
}

bool ItemMatches(const TBaseItem& item, const QString& text) {
    // Every string contains the empty one, so without this an empty search would find every item.
    if (text.isEmpty()) return false;
    for (const std::string& held : SearchTexts(item))
        if (QString::fromUtf8(held.data(), qsizetype(held.size())).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

std::vector<TBaseItem*> FindItems(const TStructure& structure, const QString& text) {
    // Results keep the order of the structure's item list.
    std::vector<TBaseItem*> found;
    for (TBaseItem* item : structure.Items)
        if (ItemMatches(*item, text)) found.push_back(item);
    return found;
}
