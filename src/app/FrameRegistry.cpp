#include "FrameRegistry.h"

#include "frames/PlainFrame.h"
#include "framework/BaseItem.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"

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
    const std::string name = item.Structure() ? item.Structure()->Registry().ItemClassName(item) : "unknown";
    auto found = Factories().find(name);
    if (found != Factories().end())
        if (TItemFrame* frame = found->second(item, workspace)) return frame;
    return new TPlainFrame(item, workspace);
}
