/*
 * Binds the comment's settings to a memo and four toggles, then dresses the memo as a note. What
 * depends on several settings at once, the read-only state, the usable style buttons and the font,
 * is set in one function that is registered with the kit's Follow and reads the item afresh each
 * time.
 */
#include "frames/CommentFrame.h"

#include "TextMemo.h"

#include <QToolButton>

TCommentFrame::TCommentFrame(TCommentItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace), FComment(item) {
    tbLocked = ToolToggle("tbLocked", TPicture9::Lock, SettingOf<bool>(item, "locked"));
    tbBold = ToolToggle("tbBold", TPicture9::Bold, SettingOf<bool>(item, "bold"));
    tbItalic = ToolToggle("tbItalic", TPicture9::Italic, SettingOf<bool>(item, "italic"));
    tbUnderline = ToolToggle("tbUnderline", TPicture9::Underline, SettingOf<bool>(item, "underline"));
    txtComment = Place(Kit().Memo(this, "txtComment", SettingOf<std::string>(item, "comment")),
                       TRect{8, 34, 193, 88}, akLeft | akTop | akRight | akBottom);
    // A note reads as a note: wrapped, in the colours of a tool tip, within a thin sunken edge.
    txtComment->SetWordWrap(true);
    txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtComment->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette colours = txtComment->palette();
    // All three groups take the active colours, so the note looks the same when its window is
    // inactive or the memo is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, colours.color(QPalette::Active, QPalette::ToolTipBase));
        colours.setColor(group, QPalette::Text, colours.color(QPalette::Active, QPalette::ToolTipText));
    }
    txtComment->setPalette(colours);
    // Locking gives the text the focus, where a reader scrolls and selects it.
    connect(tbLocked, &QToolButton::clicked, this, [this](bool locked) {
        if (locked) txtComment->setFocus(Qt::OtherFocusReason);
    });
    Kit().Follow([this] { FollowLockAndStyles(); });
}

void TCommentFrame::FollowLockAndStyles() {
    // Read-only rather than disabled, so that a locked text can still be scrolled and selected.
    txtComment->setReadOnly(FComment.Locked());
    for (QToolButton* style : {tbBold, tbItalic, tbUnderline})
        style->setEnabled(FComment.StylesEnabled());
    QFont font = txtComment->font();
    // The font is set only when one of the three styles differs, which spares the memo a new
    // layout on calls that change nothing.
    if (font.bold() == FComment.Bold() && font.italic() == FComment.Italic() &&
        font.underline() == FComment.Underline())
        return;
    font.setBold(FComment.Bold());
    font.setItalic(FComment.Italic());
    font.setUnderline(FComment.Underline());
    txtComment->setFont(font);
}
