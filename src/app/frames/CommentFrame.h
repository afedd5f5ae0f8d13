#pragma once

#include "ItemFrame.h"
#include "items/Comment.h"

class QToolButton;
class TTextMemo;

// The panel of a comment: its text in tool-tip colours, in the styles the three style buttons
// give it, and a lock that makes the text read-only and the style buttons unusable.
class TCommentFrame : public TItemFrame {
    Q_OBJECT
public:
    TCommentFrame(TCommentItem& item, TWorkspace& workspace);

    QToolButton* tbLocked;
    QToolButton* tbBold;
    QToolButton* tbItalic;
    QToolButton* tbUnderline;
    TTextMemo* txtComment;

private:
    void FollowLockAndStyles();

    TCommentItem& FComment;
};
