#include "frames/ClipboardFrame.h"

TClipboardFrame::TClipboardFrame(TClipboardItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    // Not an edit of the structure: the button empties the system's clipboard, also during a run.
    ToolButton("ToolButton1", TPicture9::EmptyClipboard, QStringLiteral("Empty clipboard"),
               [&item] { item.EmptyClipboard(); });
}
