/*
 * Line ends are unified on the UTF-8 bytes, before the conversion to QString.
 */
#include "QtText.h"

#include "framework/TextRules.h"

QString ToDisplayText(const std::string& text) {
    return ToQ(LineEndsToLf(text));
}
