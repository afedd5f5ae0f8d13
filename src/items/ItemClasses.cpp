// Every kind of item this program offers registers here, once, before any structure exists.
#include "framework/ItemRegistry.h"
#include "items/Clipboard.h"
#include "items/ConstSmall.h"
#include "items/Constant.h"
#include "items/File.h"
#include "items/FileStream.h"
#include "items/Replace.h"
#include "items/Select.h"
#include "items/Split.h"
#include "items/Viewer.h"

void RegisterAllItemClasses(TItemRegistry& registry) {
    RegisterClipboardItem(registry);
    RegisterFileItem(registry);
    RegisterViewerItem(registry);
    RegisterConstantItem(registry);
    RegisterTinyConstItem(registry);
    RegisterFileStreamItem(registry);
    RegisterSplitItem(registry);
    RegisterSelectItem(registry);
    RegisterReplaceItem(registry);
}
