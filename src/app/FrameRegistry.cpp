/*
 * Keeps a map from kind names to the functions that make their frames, and makes an item's frame
 * from it. The lookups from outside first make sure that the registration has run; an item whose
 * kind has no entry gets a TPlainFrame.
 */
#include "FrameRegistry.h"

#include "AccessibleNames.h"
#include "ItemFrame.h"
#include "QtText.h"
#include "frames/PlainFrame.h"
#include "framework/BaseItem.h"
#include "framework/ItemRegistry.h"

#include <map>

namespace {

// A static inside the function is made at the first call, so registering works in whatever order
// the program's statics are set up.
std::map<std::string, TFrameFactory>& Factories() {
    static std::map<std::string, TFrameFactory> factories;
    return factories;
}

void RegisterOnce() {
    // The initialiser runs once, at the first call. RegisterAllFrames must not call HasOwnFrame or
    // CreateFrame, as that would enter it again while it runs.
    static const bool registered = [] {
        RegisterAllFrames();
        return true;
    }();
    (void)registered;
}

} // namespace

void RegisterFrame(const std::string& kindName, TFrameFactory factory) {
    // A later registration under the same name replaces the earlier one.
    Factories()[kindName] = std::move(factory);
}

bool HasOwnFrame(const std::string& kindName) {
    RegisterOnce();
    return Factories().count(kindName) > 0;
}

namespace {

TItemFrame* NewFrame(TBaseItem& item, TWorkspace& workspace) {
    if (item.Kind()) {
        auto found = Factories().find(item.Kind()->Name);
        if (found != Factories().end()) return found->second(item, workspace);
    }
    return new TPlainFrame(item, workspace);
}

} // namespace

TItemFrame* CreateFrame(TBaseItem& item, TWorkspace& workspace) {
    RegisterOnce();
    TItemFrame* frame = NewFrame(item, workspace);
    GiveAccessibleNames(*frame, ToQ(item.Title()));
    return frame;
}
