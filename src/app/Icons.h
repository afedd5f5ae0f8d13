#pragma once

#include <QIcon>

// The pictures of the menus and actions (16 x 16), drawn by this program.
enum class TPicture16 {
    None,
    NewSheet,
    Open,
    Save,
    Copy,
    Cut,
    Paste,
    Delete,
    Undo,
    Redo,
    Run,
    Stop,
    Pause,
    Step
};
// The pictures of the item tool buttons (9 x 9).
enum class TPicture9 {
    Close,
    BringToFront,
    SendToBack,
    Save,
    Copy,
    Paste,
    EmptyClipboard,
    Check,
    Lock,
    Add,
    Remove,
    Load,
    Underline,
    Italic,
    Bold,
    RowDown,
    RowUp,
    Global,
    LetterCase,
    Descending,
    Numeric,
};

// The picture's icon; a null icon for None.
QIcon Picture16(TPicture16 picture);
QIcon Picture9(TPicture9 picture);
// The application's own icon, at every size a window system asks for.
QIcon AppIcon();
