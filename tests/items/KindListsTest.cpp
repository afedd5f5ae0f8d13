// The lists of the kinds kept outside the code hold every kind of the registry: the structure with
// an item of every kind, the accessible names of their panels, the fuzz dictionary, the README and
// the manual page. Each failure says what to add, and where.
#include "TestNames.h"
#include "document/StructureFile.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/ItemClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>

namespace {

std::string SourceText(const std::string& path) {
    std::ifstream in(std::string(SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<const TItemClass*> EveryKind() {
    std::vector<const TItemClass*> kinds;
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : StandardRegistry().Category(category))
            kinds.push_back(&kind);
    return kinds;
}

// What a panel is called: the kind's title without its leading blank.
std::string PanelName(const TItemClass& kind) {
    const std::string title = kind.Create()->Title();
    const size_t first = title.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : title.substr(first);
}

bool IsNameChar(char c, bool first) {
    return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (!first && c >= '0' && c <= '9');
}

// The name that begins at `at`, or "" where none does.
std::string NameAt(const std::string& text, size_t at) {
    size_t end = at;
    while (end < text.size() && IsNameChar(text[end], end == at))
        ++end;
    return text.substr(at, end - at);
}

// The names the document of one new item of the kind holds: its element's and its children's, and
// their attributes'.
void NamesInFile(const TItemClass& kind, std::set<std::string>& elements, std::set<std::string>& attributes) {
    TStructure structure(StandardRegistry());
    structure.CreateItemByName(kind.Name);
    const std::string text = SaveStructureToText(structure);
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string name = NameAt(text, i + 1);
        if (name.empty()) continue;
        if (text[i] == '<') elements.insert(name);
        if (text[i] == ' ' && text.compare(i + 1 + name.size(), 2, "=\"") == 0) attributes.insert(name);
    }
}

// The element's name of a dictionary line "\"<name>\"" or "\"<name\"", or "".
std::string ElementEntryName(const std::string& line) {
    if (line.compare(0, 2, "\"<") != 0) return {};
    const std::string name = NameAt(line, 2);
    const std::string rest = line.substr(2 + name.size());
    return rest == "\"" || rest == ">\"" ? name : std::string();
}

} // namespace

TEST(KindLists, TheStructureOfEveryKindHoldsAnItemOfEachKind) {
    TStructure structure(StandardRegistry());
    ASSERT_TRUE(LoadStructureFromText(structure, SourceText("tests/fixtures/every-kind.stw")).Loaded);
    std::set<std::string> held;
    int bottom = 0;
    for (const TBaseItem* item : structure.Items) {
        held.insert(StandardRegistry().ItemClassName(*item));
        bottom = std::max(bottom, item->Top() + item->Height());
    }
    std::string missing;
    for (const TItemClass* kind : EveryKind()) {
        if (held.count(kind->Name)) continue;
        const std::unique_ptr<TBaseItem> item = kind->Create();
        missing += "\n    <item class=\"" + kind->Name + "\" left=\"10\" top=\"" +
                   std::to_string(bottom + 15) + "\" width=\"" + std::to_string(item->Width()) +
                   "\" height=\"" + std::to_string(item->Height()) + "\"/>";
    }
    EXPECT_TRUE(missing.empty())
        << "tests/fixtures/every-kind.stw holds no item of some kinds. Add these elements to it, in "
           "registry order:"
        << missing
        << "\nthen save its golden again (build/strandwise-run --no-run --save "
           "tests/goldens/tests_fixtures_every-kind.stw tests/fixtures/every-kind.stw) and give each "
           "panel its line in tests/app/accessible-names.txt.";
}

TEST(KindLists, TheAccessibleNamesHaveALineForThePanelOfEachKind) {
    std::set<std::string> panels;
    for (const std::string& line : Lines(SourceText("tests/app/accessible-names.txt")))
        panels.insert(line.substr(0, line.find(": ")));
    std::string missing;
    for (const TItemClass* kind : EveryKind())
        if (!panels.count(PanelName(*kind)))
            missing += "\n    " + PanelName(*kind) +
                       ": Bring other items in front of this item, Bring item in "
                       "front of other items, Close this item, ...";
    EXPECT_TRUE(missing.empty())
        << "tests/app/accessible-names.txt has no line for the panels of some kinds. Add a line for each, "
           "in the place of its kind in tests/fixtures/every-kind.stw: the panel's name, then the names of "
           "its ports and controls as Accessibility.EveryPanelNamesItsControls reads them (it prints the "
           "lines it read that differ). They begin:"
        << missing;
}

// The dictionary's lines hold quoted texts: a kind's name is "\"join\"", an attribute "inputs=",
// an element "<path" or "<path>".
TEST(KindLists, TheFuzzDictionaryHoldsTheNamesInTheFilesOfEachKind) {
    std::set<std::string> entries;
    std::set<std::string> elementEntries;
    for (const std::string& line : Lines(SourceText("fuzz/structure.dict"))) {
        entries.insert(line);
        const std::string element = ElementEntryName(line);
        if (!element.empty()) elementEntries.insert(element);
    }
    std::vector<std::string> missing;
    auto need = [&](const std::string& entry) {
        if (!entries.count(entry) && std::find(missing.begin(), missing.end(), entry) == missing.end())
            missing.push_back(entry);
    };
    for (const TItemClass* kind : EveryKind()) {
        need("\"\\\"" + kind->Name + "\\\"\"");
        const std::unique_ptr<TBaseItem> item = kind->Create();
        for (const auto& port : item->Ports())
            if (!port->LinkName.empty()) need("\"\\\"" + port->LinkName + "\\\"\"");
        std::set<std::string> elements, attributes;
        NamesInFile(*kind, elements, attributes);
        for (const std::string& attribute : attributes)
            need("\"" + attribute + "=\"");
        for (const std::string& element : elements)
            if (!elementEntries.count(element)) need("\"<" + element + "\"");
    }
    std::string lines;
    for (const std::string& entry : missing)
        lines += "\n" + entry;
    EXPECT_TRUE(missing.empty())
        << "fuzz/structure.dict lacks names that the structure files of the kinds hold (the kinds' names, "
           "their ports' names, their elements and attributes). Add these lines to it:"
        << lines;
}

namespace {

// A document's list of the kinds: the lines from its heading to the next, each kind on a line of
// its own that is Entry, or begins with Entry and a blank.
struct TKindDocumentCase {
    std::string Name;
    std::string Path;
    std::string Heading;
    std::string NextHeading; // the start of the line that ends the list
    std::function<std::string(const TItemClass&)> Entry;
    // Written into the message, for each kind missing.
    std::function<std::string(const TItemClass&)> Lines;
};

void PrintTo(const TKindDocumentCase& c, std::ostream* out) {
    *out << c.Name;
}

const char* const MenuCaptions[TItemRegistry::CategoryCount] = {
    "Input/Output", "RegExps", "String operations", "Single/Multiple", "Stream operations", "Other"};

// The README's row begins with the caption and the name in files.
std::string ReadmeEntry(const TItemClass& kind) {
    return "| " + kind.Caption + " | `" + kind.Name + "` |";
}

std::string ManualEntry(const TItemClass& kind) {
    return ".B " + kind.Caption;
}

const TKindDocumentCase KindDocuments[] = {
    {"readme", "README.md", "## Kinds of item", "#", ReadmeEntry,
     [](const TItemClass& kind) {
         return ReadmeEntry(kind) + " " + MenuCaptions[static_cast<int>(kind.Category)] + " | " +
                kind.Description + " |";
     }},
    {"manual page", "man/strandwise.1", ".SH ITEMS", ".SH", ManualEntry,
     [](const TItemClass& kind) {
         return ".TP\n    " + ManualEntry(kind) + "\n    .RB ( " + kind.Name + " )\n    " + kind.Description +
                ".";
     }},
};

class KindDocument : public ::testing::TestWithParam<TKindDocumentCase> {};

} // namespace

TEST_P(KindDocument, ListsEveryKind) {
    const std::vector<std::string> lines = Lines(SourceText(GetParam().Path));
    auto heading = std::find(lines.begin(), lines.end(), GetParam().Heading);
    ASSERT_NE(heading, lines.end()) << GetParam().Path << " has no line " << GetParam().Heading;
    const std::string next = GetParam().NextHeading;
    auto end = std::find_if(heading + 1, lines.end(),
                            [&](const std::string& line) { return line.compare(0, next.size(), next) == 0; });
    std::string missing;
    for (const TItemClass* kind : EveryKind()) {
        // The entry is the whole line, or its start up to a blank.
        const std::string entry = GetParam().Entry(*kind);
        auto isEntry = [&](const std::string& line) {
            return line == entry || line.rfind(entry + " ", 0) == 0;
        };
        if (std::none_of(heading, end, isEntry)) missing += "\n    " + GetParam().Lines(*kind);
    }
    EXPECT_TRUE(missing.empty())
        << GetParam().Path << " does not list some kinds under \"" << GetParam().Heading
        << "\". Add these lines there, in registry order, and say what each kind does:" << missing;
}

INSTANTIATE_TEST_SUITE_P(Documents, KindDocument, ::testing::ValuesIn(KindDocuments), TNamedCase());
