// Every kind that has a panel of its own registers its frame here, under its kind's name.
#include "FrameRegistry.h"
#include "frames/ConstantFrame.h"
#include "frames/TinyConstFrame.h"
#include "frames/ViewerFrame.h"

void RegisterAllFrames() {
    RegisterFrame<TConstantFrame, TConstantItem>();
    RegisterFrame<TTinyConstFrame, TTinyConstItem>();
    RegisterFrame<TViewerFrame, TViewerItem>();
}
