/*
 * Quotes a text for JSON in one pass over its bytes: well-formed UTF-8 sequences are copied whole,
 * and quotes, backslashes and control characters are escaped.
 */
#include "cli/Json.h"

#include "framework/Utf8.h"

#include <cstdio>

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A byte above 127 that starts no well-formed sequence is a character of its own.
            size_t length = Utf8SequenceLength(text.data() + i, text.size() - i);
            if (length == 1) {
                // These three bytes are U+FFFD in UTF-8; only one input byte is skipped, so
                // reading resumes at the very next one.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return out;
}
