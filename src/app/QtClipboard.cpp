/*
 * Passes plain text between the model's UTF-8 strings and the application's one QClipboard,
 * converting through QtText each way.
 */
#include "QtClipboard.h"

#include "QtText.h"

#include <QClipboard>
#include <QGuiApplication>

std::string TQtClipboard::GetText() {
    return FromQ(QGuiApplication::clipboard()->text());
}

void TQtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQ(text));
}

void TQtClipboard::Clear() {
    QGuiApplication::clipboard()->clear();
}
