#pragma once

#include <functional>
#include <string>

class TBaseItem;
class TItemFrame;
class TWorkspace;

// Which frame shows which kind of item, by the kind's registry name. A kind without a frame of
// its own is shown in the plain frame: title, tool bar and ports.
using TFrameFactory = std::function<TItemFrame*(TBaseItem&, TWorkspace&)>;

// Registers the frames of every kind that has one (one line per frame unit).
void RegisterAllFrames();
void RegisterFrame(const std::string& kindName, TFrameFactory factory);
bool HasOwnFrame(const std::string& kindName);
TItemFrame* CreateFrame(TBaseItem& item, TWorkspace& workspace);

template <class TFrame, class TItem> TFrameFactory FrameFactory() {
    return [](TBaseItem& item, TWorkspace& workspace) -> TItemFrame* {
        auto* kind = dynamic_cast<TItem*>(&item);
        return kind ? new TFrame(*kind, workspace) : nullptr;
    };
}
