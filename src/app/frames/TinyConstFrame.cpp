/*
 * Binds a single edit to the constant's value; it widens with the panel and keeps its height.
 */
#include "frames/TinyConstFrame.h"

#include <QLineEdit>

TTinyConstFrame::TTinyConstFrame(TTinyConstItem& item, TWorkspace& workspace) : TItemFrame(item, workspace) {
    txtVal = Place(Kit().Edit(this, "txtVal", SettingOf<std::string>(item, "value")), TRect{8, 32, 102, 21},
                   akLeft | akTop | akRight);
}
