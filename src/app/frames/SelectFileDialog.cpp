#include "frames/SelectFileDialog.h"

TFileDialogOptions SelectFileDialog() {
    // "*" and not "*.*", which here would hide every file whose name has no dot.
    return TFileDialogOptions{QStringLiteral("All files (*)"), QString(), QStringLiteral("Select file")};
}
