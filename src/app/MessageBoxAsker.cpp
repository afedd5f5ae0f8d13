/*
 * Puts questions, messages and file or colour choices to the user as modal dialogs, so each call
 * returns only once the user has answered. Both file name methods go through RunFileDialog and
 * differ only in its save flag. A dismissed choice comes back as an ordinary value, not an error:
 * Cancel, false, an empty string or an invalid colour, which the caller has to test for.
 */
#include "MessageBoxAsker.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

const QString Title = QStringLiteral("Strandwise");

QString RunFileDialog(QWidget* parent, const TFileDialogOptions& options, const QString& current, bool save) {
    const QString title = !options.Title.isEmpty() ? options.Title
                          : save                   ? QStringLiteral("Save as")
                                                   : QStringLiteral("Open");
    QFileDialog dialog(parent, title, current, options.Filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Completes a name typed without an extension: with the suffix "txt", "notes" comes back as
    // "notes.txt".
    dialog.setDefaultSuffix(options.DefaultSuffix);
    // When saving, the option is off, so the dialog itself asks before it accepts an existing
    // file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
    if (!current.isEmpty()) dialog.selectFile(current);
    // Large enough that the columns of the file list read.
    dialog.resize(dialog.size().expandedTo(QSize(780, 480)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

TAsker::TAnswer TMessageBoxAsker::AskYesNoCancel(const QString& text) {
    const auto answer =
        QMessageBox::warning(FParent, Title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) return TAnswer::Yes;
    if (answer == QMessageBox::No) return TAnswer::No;
    // Closing the box with Escape or its title bar counts as Cancel too.
    return TAnswer::Cancel;
}

bool TMessageBoxAsker::Confirm(const QString& text) {
    // Ok is the default button, so Enter confirms.
    return QMessageBox::question(FParent, Title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

void TMessageBoxAsker::Error(const QString& text) {
    QMessageBox::critical(FParent, Title, text);
}

void TMessageBoxAsker::Warning(const QString& text) {
    QMessageBox::warning(FParent, Title, text);
}

void TMessageBoxAsker::Information(const QString& text) {
    QMessageBox::information(FParent, Title, text);
}

void TMessageBoxAsker::Explain(TIcon icon, const QString& text, const QString& detail) {
    QMessageBox box(icon == TIcon::Error ? QMessageBox::Critical : QMessageBox::Information, Title, text,
                    QMessageBox::Ok, FParent);
    // Shown at once, not behind a "Show Details" button: the detail is what the user needs.
    box.setInformativeText(detail);
    box.exec();
}

QString TMessageBoxAsker::OpenFileName(const TFileDialogOptions& options, const QString& current) {
    return RunFileDialog(FParent, options, current, false);
}

QString TMessageBoxAsker::SaveFileName(const TFileDialogOptions& options, const QString& current) {
    return RunFileDialog(FParent, options, current, true);
}

QColor TMessageBoxAsker::ChooseColor(const QColor& current) {
    // On cancel this is an invalid QColor, not current, so test isValid() before using it.
    return QColorDialog::getColor(current, FParent);
}
