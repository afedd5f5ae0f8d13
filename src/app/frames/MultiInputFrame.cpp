/*
 * Passes the names and hints for inputs to TPortListFrame, which does the work.
 */
#include "frames/MultiInputFrame.h"

TMultiInputFrame::TMultiInputFrame(TMultiInputItem& item, TWorkspace& workspace)
    : TPortListFrame(item, workspace, {"tbAddInput", "Add an input", "tbRemoveInput", "Remove an input"}) {}
