#pragma once

#include "Asker.h"

// The asker of a window that runs without a user (--run-and-quit): messages go to standard error
// and every question is answered so that nothing is lost or overwritten.
class TConsoleAsker : public TAsker {
public:
    TAnswer AskYesNoCancel(const QString& text) override;
    bool Confirm(const QString& text) override;
    void Error(const QString& text) override;
    void Warning(const QString& text) override;
    void Information(const QString& text) override;
    void Explain(TIcon icon, const QString& text, const QString& detail) override;
    QString OpenFileName(const TFileDialogOptions& options, const QString& current) override;
    QString SaveFileName(const TFileDialogOptions& options, const QString& current) override;
    QColor ChooseColor(const QColor& current) override;
    int Errors = 0;
};
