// Every kind that has a panel of its own registers its frame here, under its kind's name.
#include "FrameRegistry.h"
#include "frames/ClipboardFrame.h"
#include "frames/CommentFrame.h"
#include "frames/ConstantFrame.h"
#include "frames/CountFrame.h"
#include "frames/FileFrame.h"
#include "frames/FileStreamFrame.h"
#include "frames/IndexFrame.h"
#include "frames/MultiInputFrame.h"
#include "frames/MultiplyFrame.h"
#include "frames/ReplaceFrame.h"
#include "frames/SelectFrame.h"
#include "frames/SortLinesFrame.h"
#include "frames/SplitFrame.h"
#include "frames/TinyConstFrame.h"
#include "frames/TranslateFrame.h"
#include "frames/UniqueFrame.h"
#include "frames/ViewerFrame.h"
#include "items/Join.h"
#include "items/Sequence.h"

// Pairs each frame class with the item class it shows. A new kind with its own panel needs its
// header above and a line here. The frame's constructor must accept the item class named beside
// it, directly or as a base.
void RegisterAllFrames() {
    RegisterFrame<TConstantFrame, TConstantItem>();
    RegisterFrame<TTinyConstFrame, TTinyConstItem>();
    RegisterFrame<TViewerFrame, TViewerItem>();
    RegisterFrame<TClipboardFrame, TClipboardItem>();
    RegisterFrame<TFileFrame, TFileItem>();
    RegisterFrame<TFileStreamFrame, TFileStreamItem>();
    RegisterFrame<TSelectFrame, TSelectItem>();
    RegisterFrame<TSplitFrame, TSplitItem>();
    RegisterFrame<TReplaceFrame, TReplaceItem>();
    RegisterFrame<TTranslateFrame, TTranslateItem>();
    // Join and Sequence share one frame class, because its constructor takes TMultiInputItem and
    // needs nothing particular to either.
    RegisterFrame<TMultiInputFrame, TJoinItem>();
    RegisterFrame<TMultiInputFrame, TSequenceItem>();
    // Multiply has a frame class of its own, since its buttons name outputs where the other two
    // name inputs.
    RegisterFrame<TMultiplyFrame, TMultiplyItem>();
    RegisterFrame<TIndexFrame, TIndexItem>();
    RegisterFrame<TSortLinesFrame, TSortLinesItem>();
    RegisterFrame<TUniqueFrame, TUniqueItem>();
    RegisterFrame<TCommentFrame, TCommentItem>();
    RegisterFrame<TCountFrame, TCountItem>();
}
