#pragma once

#include <cctype>
#include <string>

// A parameterised case's name for ctest, made of the letters and digits of a readable text, a
// structure file's extension left out ("join-a-b.stw" gives "JoinAB"): gtest takes only those,
// and the name stays the same from run to run.
inline std::string CaseName(std::string text) {
    const std::string extension = ".stw";
    if (text.size() > extension.size() &&
        text.compare(text.size() - extension.size(), extension.size(), extension) == 0)
        text.resize(text.size() - extension.size());
    std::string name;
    bool upper = true;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name.empty() ? "Empty" : name;
}

// For INSTANTIATE_TEST_SUITE_P: names each case by its Name field.
struct TNamedCase {
    template <class TInfo> std::string operator()(const TInfo& info) const {
        return CaseName(info.param.Name);
    }
};
