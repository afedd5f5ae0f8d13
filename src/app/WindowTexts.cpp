/*
 * Builds the window's caption and its delete questions by plain concatenation, handing Counted
 * both the singular and plural wording.
 */
#include "WindowTexts.h"

#include "report/Report.h"

std::string WindowCaption(const std::string& fileName) {
    return fileName.empty() ? "Strandwise" : "SW - " + fileName;
}

std::string DeleteSelectedQuestion(size_t count) {
    return "Delete " + Counted(count, "selected item", "selected items") + "?";
}

std::string DeleteItemQuestion(const std::string& title) {
    return "Delete " + title + "?";
}
