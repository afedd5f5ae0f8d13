/*
 * Passes the names and hints for outputs to TPortListFrame, which does the work.
 */
#include "frames/MultiplyFrame.h"

TMultiplyFrame::TMultiplyFrame(TMultiplyItem& item, TWorkspace& workspace)
    : TPortListFrame(item, workspace,
                     {"tbAddOutput", "Add an output", "tbRemoveOutput", "Remove an output"}) {}
