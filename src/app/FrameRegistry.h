#pragma once

#include "framework/BaseItem.h"
#include "xml/Errors.h"

#include <functional>
#include <string>

class TBaseItem;
class TItemFrame;
class TWorkspace;

// Which frame shows which kind of item, by the kind's registry name: the KindName of its class,
// the same constant the item registry registers it under. A kind without a frame of its own is
// shown in the plain frame: title, tool bars and ports.
using TFrameFactory = std::function<TItemFrame*(TBaseItem&, TWorkspace&)>;

// Registers the frames of every kind that has one (one line per frame unit).
void RegisterAllFrames();
void RegisterFrame(const std::string& kindName, TFrameFactory factory);
bool HasOwnFrame(const std::string& kindName);
// The frame of the item's kind. Raises EError when the item is not of the class its kind's frame
// shows, which is a fault of the program, not of the user.
TItemFrame* CreateFrame(TBaseItem& item, TWorkspace& workspace);

template <class TFrame, class TItem> void RegisterFrame() {
    RegisterFrame(TItem::KindName, [](TBaseItem& item, TWorkspace& workspace) -> TItemFrame* {
        auto* kind = dynamic_cast<TItem*>(&item);
        if (!kind)
            throw EError(std::string("Internal error: the frame of kind \"") + TItem::KindName +
                         "\" cannot show an item of class " + item.ClassName());
        return new TFrame(*kind, workspace);
    });
}
