#pragma once

#include <QColor>
#include <QString>

// What a file dialog offers: a filter in Qt's form ("Text file (*.txt);;All files (*)"), the
// extension added to a name typed without one, and its title ("Open" or "Save as" when empty).
struct TFileDialogOptions {
    QString Filter;
    QString DefaultSuffix;
    QString Title;
};

// Every question and message box the window shows goes through this, so that tests can answer
// them. The program uses TMessageBoxAsker.
class TAsker {
public:
    enum class TAnswer { Yes, No, Cancel };
    enum class TIcon { Information, Error };

    virtual ~TAsker() = default;
    // Titled "Strandwise", warning icon, buttons Yes, No and Cancel.
    virtual TAnswer AskYesNoCancel(const QString& text) = 0;
    // Buttons OK and Cancel; true for OK.
    virtual bool Confirm(const QString& text) = 0;
    virtual void Error(const QString& text) = 0;
    virtual void Warning(const QString& text) = 0;
    virtual void Information(const QString& text) = 0;
    // Titled "Strandwise", button OK; the detail, under the text, says what the text only names
    // (why a pattern is invalid, say). An empty detail shows the text alone.
    virtual void Explain(TIcon icon, const QString& text, const QString& detail) = 0;
    // The chosen file; empty when the user cancelled.
    virtual QString OpenFileName(const TFileDialogOptions& options, const QString& current) = 0;
    virtual QString SaveFileName(const TFileDialogOptions& options, const QString& current) = 0;
    // The colour dialog, preset to current; an invalid colour when the user cancelled.
    virtual QColor ChooseColor(const QColor& current) = 0;
};
