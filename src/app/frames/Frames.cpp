// Every kind that has a panel of its own registers its frame here, under its kind's name.
#include "FrameRegistry.h"
#include "frames/CommentFrame.h"
#include "frames/ConstantFrame.h"
#include "frames/CountFrame.h"
#include "frames/IndexFrame.h"
#include "frames/MultiInputFrame.h"
#include "frames/MultiplyFrame.h"
#include "frames/TinyConstFrame.h"
#include "frames/TranslateFrame.h"
#include "frames/ViewerFrame.h"
#include "items/Join.h"
#include "items/Sequence.h"

void RegisterAllFrames() {
    RegisterFrame<TConstantFrame, TConstantItem>();
    RegisterFrame<TTinyConstFrame, TTinyConstItem>();
    RegisterFrame<TViewerFrame, TViewerItem>();
    RegisterFrame<TTranslateFrame, TTranslateItem>();
    RegisterFrame<TMultiInputFrame, TJoinItem>();
    RegisterFrame<TMultiInputFrame, TSequenceItem>();
    RegisterFrame<TMultiplyFrame, TMultiplyItem>();
    RegisterFrame<TIndexFrame, TIndexItem>();
    RegisterFrame<TCommentFrame, TCommentItem>();
    RegisterFrame<TCountFrame, TCountItem>();
}
