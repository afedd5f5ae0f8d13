#pragma once

#include <QPlainTextEdit>

// The memo of the text items: no word wrap and both scroll bars until told otherwise, and the
// selection stays visible when the focus moves elsewhere.
class TTextMemo : public QPlainTextEdit {
public:
    explicit TTextMemo(QWidget* parent);
    // Wrapped lines need only the vertical scroll bar.
    void SetWordWrap(bool wrap);
};
