#pragma once

#include "document/StructureSettings.h"

#include <string>
#include <vector>

// What --list writes: one line per item, "POSITION<TAB>KIND<TAB>name=value<TAB>...", the values
// with \n, \r, \t and \\ escaped, so that every item is one line and every setting one field.
std::string ItemListText(const std::vector<TItemSettings>& items);
// With --json: {"items":[{"position":1,"kind":"largefile","readtype":"0",...},...]}, each
// value a string as the file has it.
std::string ItemListJson(const std::vector<TItemSettings>& items);
