#pragma once

#include <QString>
#include <string>

// Texts are UTF-8 bytes in the model and QStrings in the widgets; every crossing goes through here.
inline QString ToQ(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQ(const QString& text) {
    return text.toUtf8().toStdString();
}

// Models hold CR LF line ends; text widgets want LF. A lone CR counts as a line end too.
QString ToDisplayText(const std::string& text);
// The text of a widget as the model holds it: every line end CR LF.
std::string FromDisplayText(const QString& text);
