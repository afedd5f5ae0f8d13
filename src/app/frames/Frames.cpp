// Every kind that has a panel of its own registers its frame here, by the kind's registry name.
#include "FrameRegistry.h"
#include "frames/ConstantFrame.h"
#include "frames/TinyConstFrame.h"
#include "frames/ViewerFrame.h"

void RegisterAllFrames() {
    RegisterFrame("const", FrameFactory<TConstantFrame, TConstantItem>());
    RegisterFrame("tinyconst", FrameFactory<TTinyConstFrame, TTinyConstItem>());
    RegisterFrame("viewer", FrameFactory<TViewerFrame, TViewerItem>());
}
