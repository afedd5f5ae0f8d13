/*
 * Builds the sort's toggles and two edits. An edit works on text, so the field number and the
 * separator each go through an adapter that wraps the setting's Get and Set and keeps its caption.
 * The adapters convert on every read and write and store nothing themselves.
 */
#include "frames/SortLinesFrame.h"

#include <QLineEdit>
#include <QToolButton>

#include <cerrno>
#include <cstdlib>

namespace {

// The field as the edit shows it; what does not read as a whole number leaves the setting as it was.
TSetting<std::string> FieldText(TSetting<int> field) {
    // Both functions hold their own copy of the setting, since they are used after this call has
    // returned.
    return TSetting<std::string>{[field] { return std::to_string(field.Get()); },
                                 [field](const std::string& text) {
                                     // An emptied edit means 0, the whole entry. Without this line
                                     // the text would pass as a number anyway, but only because
                                     // strtol gives 0 for it.
                                     if (text.empty()) return field.Set(0);
                                     char* end = nullptr;
                                     // strtol sets errno on overflow but does not clear it, so an
                                     // old error would otherwise reject a good number.
                                     errno = 0;
                                     const long value = std::strtol(text.c_str(), &end, 10);
                                     // The whole text must be read: "12" is set, while "12a" stops
                                     // at the a and is ignored. The range test matters where long
                                     // is wider than int: 3000000000 fits a 64-bit long but not
                                     // the setting.
                                     if (*end == '\0' && errno == 0 && value >= INT32_MIN &&
                                         value <= INT32_MAX)
                                         field.Set(static_cast<int>(value));
                                 },
                                 field.Caption};
}

// The separator as the edit shows it: a tab, which an edit would show as a blank, as \t.
TSetting<std::string> SeparatorText(TSetting<std::string> separator) {
    // Only a text that is exactly \t stands for a tab. Typing those two characters stores one tab
    // byte, and reading it back shows the two again; other text passes unchanged.
    return TSetting<std::string>{
        [separator] {
            const std::string value = separator.Get();
            return value == "\t" ? std::string("\\t") : value;
        },
        [separator](const std::string& text) { separator.Set(text == "\\t" ? std::string("\t") : text); },
        separator.Caption};
}

} // namespace

TSortLinesFrame::TSortLinesFrame(TSortLinesItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    tbDescending = ToolToggle("tbDescending", TPicture9::Descending, SettingOf<bool>(item, "descending"));
    tbNumeric = ToolToggle("tbNumeric", TPicture9::Numeric, SettingOf<bool>(item, "numeric"));
    tbIgnoreCase = ToolToggle("tbIgnoreCase", TPicture9::LetterCase, SettingOf<bool>(item, "ignoreCase"));
    txtField = Place(Kit().Edit(this, "txtField", FieldText(SettingOf<int>(item, "field"))),
                     TRect{8, 48, 57, 21}, akLeft | akTop);
    txtField->setToolTip(QStringLiteral("0 sorts by the whole entry, N by its N-th field"));
    txtSeparator =
        Place(Kit().Edit(this, "txtSeparator", SeparatorText(SettingOf<std::string>(item, "separator"))),
              TRect{88, 48, 73, 21}, akLeft | akTop);
    txtSeparator->setToolTip(QStringLiteral("The byte between fields; \\t is a tab"));
    Caption("lblField", QStringLiteral("Field"), 8, 32, txtField);
    Caption("lblSeparator", QStringLiteral("Separator"), 88, 32, txtSeparator);
}
