#include "TextCommands.h"

#include "Asker.h"
#include "QtText.h"
#include "TextFiles.h"
#include "framework/Services.h"
#include "framework/TextRules.h"

namespace {

TFileDialogOptions TextFileDialog() {
    return TFileDialogOptions{QStringLiteral("Text file (*.txt);;All files (*)"), QStringLiteral("txt"),
                              QString()};
}

} // namespace

void CopyTextToClipboard(TClipboardService& clipboard, const std::string& text) {
    clipboard.Clear();
    clipboard.SetText(text);
}

std::string TextFromClipboard(TClipboardService& clipboard) {
    return clipboard.GetText();
}

std::optional<std::string> LoadTextFile(TAsker& asker) {
    const QString name = asker.OpenFileName(TextFileDialog(), QString());
    if (name.isEmpty()) return std::nullopt;
    return TextFromFileBytes(ReadFileBytes(FromQ(name)));
}

bool SaveTextFile(TAsker& asker, const std::string& text) {
    const QString name = asker.SaveFileName(TextFileDialog(), QString());
    if (name.isEmpty()) return false;
    WriteFileBytes(FromQ(name), text);
    return true;
}
