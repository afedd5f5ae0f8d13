#include "QtText.h"

#include "framework/TextRules.h"

QString ToDisplayText(const std::string& text) {
    return ToQ(LineEndsToLf(text));
}

std::string FromDisplayText(const QString& text) {
    return LfToCrLfLines(FromQ(text));
}
