#include "FrameRegistry.h"

#include "frames/PlainFrame.h"
#include "framework/BaseItem.h"
#include "framework/ItemRegistry.h"

#include <map>

namespace {

std::map<std::string, TFrameFactory>& Factories() {
    static std::map<std::string, TFrameFactory> factories;
    return factories;
}

void RegisterOnce() {
    static const bool registered = [] {
        RegisterAllFrames();
        return true;
    }();
    (void)registered;
}

} // namespace

void RegisterFrame(const std::string& kindName, TFrameFactory factory) {
    Factories()[kindName] = std::move(factory);
}

bool HasOwnFrame(const std::string& kindName) {
    RegisterOnce();
    return Factories().count(kindName) > 0;
}

TItemFrame* CreateFrame(TBaseItem& item, TWorkspace& workspace) {
    RegisterOnce();
    if (item.Kind()) {
        auto found = Factories().find(item.Kind()->Name);
        if (found != Factories().end()) return found->second(item, workspace);
    }
    return new TPlainFrame(item, workspace);
}
