// Every kind of item this program offers registers here, once, before any structure exists.
#include "items/ItemClasses.h"

#include "framework/ItemRegistry.h"
#include "items/Clipboard.h"
#include "items/Comment.h"
#include "items/ConstSmall.h"
#include "items/Constant.h"
#include "items/Count.h"
#include "items/Drop.h"
#include "items/File.h"
#include "items/FileStream.h"
#include "items/Index.h"
#include "items/Invert.h"
#include "items/Join.h"
#include "items/Limit.h"
#include "items/Merge.h"
#include "items/Multiply.h"
#include "items/Repeat.h"
#include "items/Replace.h"
#include "items/Select.h"
#include "items/Sequence.h"
#include "items/SortLines.h"
#include "items/Split.h"
#include "items/StrLowerCase.h"
#include "items/StrReverse.h"
#include "items/StrTrim.h"
#include "items/StrUpperCase.h"
#include "items/Translate.h"
#include "items/Unique.h"
#include "items/Viewer.h"

// Passes the one registry to each kind's own register function. StandardRegistry gets its kinds
// through this call alone, so a new kind needs both its include above and a line here.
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
    RegisterStrReverseItem(registry);
    RegisterStrUpperCase(registry);
    RegisterStrLowercase(registry);
    RegisterStrTrimItem(registry);
    RegisterTranslateItem(registry);
    RegisterJoinItem(registry);
    RegisterMultiplyItem(registry);
    RegisterSequenceItem(registry);
    RegisterRepeatItem(registry);
    RegisterLimitItem(registry);
    RegisterMergeItem(registry);
    RegisterInvertItem(registry);
    RegisterIndexItem(registry);
    RegisterSortLinesItem(registry);
    RegisterUniqueItem(registry);
    RegisterCountItem(registry);
    RegisterCommentItem(registry);
    RegisterDropItem(registry);
}

// Hands out one shared registry by reference. It is const, so callers can look kinds up but not
// add any; code that needs a registry of its own can fill one with RegisterAllItemClasses.
const TItemRegistry& StandardRegistry() {
    // A local static is initialised on the first call only, and the language makes other threads
    // wait until that is finished. The lambda fills a plain local registry, which becomes const
    // once it is returned.
    static const TItemRegistry registry = [] {
        TItemRegistry r;
        RegisterAllItemClasses(r);
        return r;
    }();
    return registry;
}
