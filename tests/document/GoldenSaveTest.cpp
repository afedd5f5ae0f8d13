// Every structure of the fixtures, the examples and the benchmarks saves to the bytes it saved to
// when its settings were written by hand in each kind: tests/goldens holds those, named after the
// structure's path with "/" as "_" (tests_fixtures_translate.stw).
#include "TestItems.h"
#include "TestNames.h"
#include "document/StructureFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TGoldenCase {
    std::string Name; // the golden's file name
};

void PrintTo(const TGoldenCase& c, std::ostream* out) {
    *out << c.Name;
}

std::vector<TGoldenCase> Goldens() {
    std::vector<TGoldenCase> cases;
    for (const auto& entry : std::filesystem::directory_iterator(GOLDENS_DIR))
        cases.push_back({entry.path().filename().string()});
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return cases;
}

// tests_fixtures_a-b.stw is tests/fixtures/a-b.stw, examples_hello_hello.stw is
// examples/hello/hello.stw: neither the folders nor the files have a "_" of their own.
std::filesystem::path SourceOf(const std::string& golden) {
    for (const std::string folder : {"tests_fixtures_", "examples_", "bench_"})
        if (golden.compare(0, folder.size(), folder) == 0) {
            std::string path = golden;
            std::replace(path.begin(), path.end(), '_', '/');
            return std::filesystem::path(SOURCE_DIR) / path;
        }
    return {};
}

class SavedAsBefore : public ::testing::TestWithParam<TGoldenCase> {};

} // namespace

TEST_P(SavedAsBefore, ToTheSameBytes) {
    const std::filesystem::path source = SourceOf(GetParam().Name);
    ASSERT_TRUE(std::filesystem::exists(source)) << source << " is gone; remove its golden too";
    TStructure structure(StandardRegistry());
    ASSERT_TRUE(LoadStructureFromText(structure, FileBytes(source)).Loaded);
    EXPECT_EQ(SaveStructureToText(structure), FileBytes(std::filesystem::path(GOLDENS_DIR) / GetParam().Name))
        << "Where the structure itself changed, save its golden again: build/strandwise-run --no-run --save "
        << "tests/goldens/" << GetParam().Name << " "
        << std::filesystem::relative(source, SOURCE_DIR).string();
}

INSTANTIATE_TEST_SUITE_P(Structures, SavedAsBefore, ::testing::ValuesIn(Goldens()), TNamedCase());
