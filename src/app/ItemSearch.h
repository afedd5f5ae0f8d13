#pragma once

#include <QString>

#include <string>
#include <vector>

class TBaseItem;
class TStructure;

// What Find looks through in an item: its caption (the title, with a run's status), its kind's
// caption, and the texts of its kind's declared settings (plain texts, and the names of
// choices).
std::vector<std::string> SearchTexts(const TBaseItem& item);
// Whether any of them holds text, letter case aside; an empty text matches nothing.
bool ItemMatches(const TBaseItem& item, const QString& text);
// The items that match, in the structure's order.
std::vector<TBaseItem*> FindItems(const TStructure& structure, const QString& text);
