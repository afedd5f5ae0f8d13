#include "TextMemo.h"

#include "QtText.h"

#include <QTextDocument>

TTextMemo::TTextMemo(QWidget* parent) : QPlainTextEdit(parent) {
    QPalette colours = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    SetWordWrap(false);
}

void TTextMemo::SetWordWrap(bool wrap) {
    const LineWrapMode mode = wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
    const Qt::ScrollBarPolicy across = wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn;
    // A scroll bar's policy, even an unchanged one, lays the memo out again; a viewer's panel is
    // shown afresh several times a second during a run.
    if (lineWrapMode() == mode && horizontalScrollBarPolicy() == across &&
        verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        return;
    setLineWrapMode(mode);
    setHorizontalScrollBarPolicy(across);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

std::string TTextMemo::Text() const {
    // toPlainText would turn no-break spaces into spaces; the raw text only needs its paragraph
    // separators, one between every two lines, as LF.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return FromQ(text);
}
