#pragma once

#include <string>

// text as a JSON string literal; bytes that are not well-formed UTF-8 become U+FFFD.
std::string JsonString(const std::string& text);
