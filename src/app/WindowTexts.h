#pragma once

#include <string>

// Texts the window builds from its state.

// "Strandwise" for a structure without a file, else "SW - " and the file's path.
std::string WindowCaption(const std::string& fileName);
// The question of the Delete command, e.g. "Delete 2 selected items?".
std::string DeleteSelectedQuestion(size_t count);
// The question of an item's close button, naming the item as its title does, e.g.
// "Delete Constant?".
std::string DeleteItemQuestion(const std::string& title);
