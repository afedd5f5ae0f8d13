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

// A text as a text widget shows it: a widget has one line end, so CR LF and a lone CR show as LF
// too. Only for showing: what a model holds is never this.
QString ToDisplayText(const std::string& text);
