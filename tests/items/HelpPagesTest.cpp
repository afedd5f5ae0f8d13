// Every registered kind has its help page in docs/items, named after the kind, and the page names
// each port the kind is made with (by the caption the panel shows, or by its name in files where the
// panel shows none) in bold, and each stored setting by its key in code quotes. A new kind, port or
// setting fails here until its page tells of it.
#include "TestNames.h"
#include "framework/ItemRegistry.h"
#include "items/ItemClasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct TKindCase {
    std::string Name;
};

void PrintTo(const TKindCase& c, std::ostream* out) {
    *out << c.Name;
}

std::vector<TKindCase> RegisteredKinds() {
    std::vector<TKindCase> kinds;
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : StandardRegistry().Category(category))
            kinds.push_back({kind.Name});
    return kinds;
}

std::filesystem::path PageOf(const std::string& kind) {
    return std::filesystem::path(SOURCE_DIR) / "docs" / "items" / (kind + ".md");
}

std::string PageText(const std::string& kind) {
    std::ifstream in(PageOf(kind), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the program shows of a port: its caption, or its name in files for a port without one.
std::string ShownName(const TLinkPoint& port) {
    return port.Caption.empty() ? port.LinkName : port.Caption;
}

class HelpPage : public ::testing::TestWithParam<TKindCase> {};

} // namespace

TEST_P(HelpPage, NamesEveryPortAndSetting) {
    const std::string& kind = GetParam().Name;
    ASSERT_TRUE(std::filesystem::exists(PageOf(kind))) << "write its help page: docs/items/" << kind << ".md";
    const std::string page = PageText(kind);
    const TItemClass* row = StandardRegistry().FindByName(kind);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(page.rfind("# " + row->Caption + "\n", 0), 0u) << "the page begins with its kind's caption";
    const std::unique_ptr<TBaseItem> item = row->Create();
    for (const auto& port : item->Ports()) {
        if (ShownName(*port).empty()) continue;
        EXPECT_NE(page.find("**" + ShownName(*port) + "**"), std::string::npos)
            << "docs/items/" << kind << ".md does not name its port **" << ShownName(*port) << "**";
    }
    if (!row->Settings) return;
    for (const TSettingDeclaration& setting : *row->Settings) {
        EXPECT_NE(page.find("`" + setting.Key + "`"), std::string::npos)
            << "docs/items/" << kind << ".md does not name its setting `" << setting.Key << "`";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HelpPage, ::testing::ValuesIn(RegisteredKinds()), TNamedCase());

// No page of a kind that is gone.
TEST(HelpPages, EachPageIsOfARegisteredKind) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SOURCE_DIR) / "docs" / "items")) {
        if (entry.path().extension() != ".md") continue;
        EXPECT_NE(StandardRegistry().FindByName(entry.path().stem().string()), nullptr)
            << entry.path().filename() << " is the page of no registered kind";
    }
}
