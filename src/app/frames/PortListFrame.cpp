/*
 * Makes an add and a remove button whose clicks go through the editor and not straight to the
 * item. The function given to Follow asks the item for its limits and enables the buttons
 * accordingly.
 */
#include "frames/PortListFrame.h"

#include "ItemEditor.h"

#include <QToolButton>

TPortListFrame::TPortListFrame(TPortListItem& item, TWorkspace& workspace, const TPortButtons& buttons)
    : TItemFrame(item, workspace), FPortList(item) {
    AddButton = ToolButton(buttons.AddName, TPicture9::Add, QString::fromUtf8(buttons.AddHint),
                           [this] { Editor().AddPort(FPortList); });
    RemoveButton = ToolButton(buttons.RemoveName, TPicture9::Remove, QString::fromUtf8(buttons.RemoveHint),
                              [this] { Editor().RemovePort(FPortList); });
    Kit().Follow([this] {
        AddButton->setEnabled(FPortList.CanAddListPort());
        RemoveButton->setEnabled(FPortList.CanRemoveListPort());
    });
}
