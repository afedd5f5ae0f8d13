#include "QtText.h"

#include "framework/TextRules.h"
#include "xml/Attributes.h"

QString ToDisplayText(const std::string& text) {
    return ToQ(LineEndsToLf(text));
}

std::string FromDisplayText(const QString& text) {
    return LfToCrLf(FromQ(text));
}
