#include "frames/CommentFrame.h"

#include "TextMemo.h"

#include <QToolButton>

TCommentFrame::TCommentFrame(TCommentItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace), FComment(item) {
    tbLocked = ToolToggle("tbLocked", 8, QStringLiteral("Lock comment text (read-only)"),
                          SettingOf<bool>(item, &TCommentItem::Locked, &TCommentItem::SetLocked));
    tbBold = ToolToggle("tbBold", 14, QStringLiteral("Bold"),
                        SettingOf<bool>(item, &TCommentItem::Bold, &TCommentItem::SetBold));
    tbItalic = ToolToggle("tbItalic", 13, QStringLiteral("Italic"),
                          SettingOf<bool>(item, &TCommentItem::Italic, &TCommentItem::SetItalic));
    tbUnderline = ToolToggle("tbUnderline", 12, QStringLiteral("Underline"),
                             SettingOf<bool>(item, &TCommentItem::Underline, &TCommentItem::SetUnderline));
    txtComment = Place(Kit().Memo(this, "txtComment",
                                  SettingOf<std::string>(item, &TCommentItem::Text, &TCommentItem::SetText)),
                       TRect{8, 34, 193, 88}, akLeft | akTop | akRight | akBottom);
    // A note reads as a note: wrapped, in the colours of a tool tip, within a thin sunken edge.
    txtComment->SetWordWrap(true);
    txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtComment->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette colours = txtComment->palette();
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
    txtComment->setReadOnly(FComment.Locked());
    for (QToolButton* style : {tbBold, tbItalic, tbUnderline})
        style->setEnabled(FComment.StylesEnabled());
    QFont font = txtComment->font();
    if (font.bold() == FComment.Bold() && font.italic() == FComment.Italic() &&
        font.underline() == FComment.Underline())
        return;
    font.setBold(FComment.Bold());
    font.setItalic(FComment.Italic());
    font.setUnderline(FComment.Underline());
    txtComment->setFont(font);
}
