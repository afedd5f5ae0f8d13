#pragma once

#include "framework/Structure.h"

class QWidget;

// Marks a window's caption while its structure has unsaved changes, as Qt programs do: the
// caption carries the "[*]" placeholder, shown as "*" while the mark is on. Every change the
// structure announces is a moment the flag may have changed; the window tells it of the others
// (a save, a load, New).
class TModifiedMark : public TStructureObserver {
public:
    TModifiedMark(TStructure& structure, QWidget& window);
    ~TModifiedMark() override;
    TModifiedMark(const TModifiedMark&) = delete;
    TModifiedMark& operator=(const TModifiedMark&) = delete;

    void Update();

    void ItemAdded(TBaseItem&) override { Update(); }
    void ItemRemoving(TBaseItem&) override { Update(); }
    void LinkMade(TLinkPoint&, TLinkPoint&) override { Update(); }
    void LinkDropped(TLinkPoint&, TLinkPoint*) override { Update(); }
    void ItemChanged(TBaseItem&, TItemAspects aspects) override {
        if (aspects & ModifyingAspects) Update();
    }

private:
    TStructure& FStructure;
    QWidget& FWindow;
};
