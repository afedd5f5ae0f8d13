/*
 * Declares an asker that answers through dialogs over one parent widget, given at construction and
 * used for each of them.
 */
#pragma once

#include "Asker.h"

class QWidget;

// The program's asker: message boxes and file dialogs over the main window.
class TMessageBoxAsker : public TAsker {
public:
    explicit TMessageBoxAsker(QWidget* parent) : FParent(parent) {}
    TAnswer AskYesNoCancel(const QString& text) override;
    bool Confirm(const QString& text) override;
    void Error(const QString& text) override;
    void Warning(const QString& text) override;
    void Information(const QString& text) override;
    void Explain(TIcon icon, const QString& text, const QString& detail) override;
    QString OpenFileName(const TFileDialogOptions& options, const QString& current) override;
    QString SaveFileName(const TFileDialogOptions& options, const QString& current) override;
    QColor ChooseColor(const QColor& current) override;

private:
    // Not owned: nothing here deletes it, so it has to outlive the calls made on this asker.
    QWidget* FParent;
};
