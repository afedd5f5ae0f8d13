/*
 * Sends messages to standard error and gives each question its declining answer: Cancel, false, an
 * empty file name or an invalid colour. Error, and Explain with the error icon, also count in
 * Errors, which nothing here resets.
 */
#include "ConsoleAsker.h"

#include <cstdio>

namespace {

void Print(const QString& text) {
    // The text goes in as an argument, so a percent sign in it is not taken as a format.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

TAsker::TAnswer TConsoleAsker::AskYesNoCancel(const QString&) {
    return TAnswer::Cancel;
}

bool TConsoleAsker::Confirm(const QString&) {
    return false;
}

void TConsoleAsker::Error(const QString& text) {
    ++Errors;
    Print(text);
}

void TConsoleAsker::Warning(const QString& text) {
    Print(text);
}

void TConsoleAsker::Information(const QString& text) {
    Print(text);
}

void TConsoleAsker::Explain(TIcon icon, const QString& text, const QString& detail) {
    if (icon == TIcon::Error) ++Errors;
    Print(detail.isEmpty() ? text : text + QStringLiteral("\n") + detail);
}

QString TConsoleAsker::OpenFileName(const TFileDialogOptions&, const QString&) {
    return QString();
}

QString TConsoleAsker::SaveFileName(const TFileDialogOptions&, const QString&) {
    return QString();
}

QColor TConsoleAsker::ChooseColor(const QColor&) {
    return QColor();
}
