#include "QtText.h"

QString ToDisplayText(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            lines += '\n';
        }
    }
    return ToQ(lines);
}

std::string FromDisplayText(const QString& text) {
    const std::string lines = FromQ(text);
    std::string out;
    out.reserve(lines.size() + lines.size() / 16);
    for (char c : lines) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
