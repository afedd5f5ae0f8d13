#pragma once

#include <QPlainTextEdit>

#include <string>

// The memo of the text items: no word wrap and both scroll bars until told otherwise, and the
// selection stays visible when the focus moves elsewhere.
class TTextMemo : public QPlainTextEdit {
public:
    explicit TTextMemo(QWidget* parent);
    // What the memo holds as a model holds texts: UTF-8, each line ending with LF, every other
    // character as typed (a no-break space stays one).
    std::string Text() const;
    // Wrapped lines need only the vertical scroll bar.
    void SetWordWrap(bool wrap);
};
