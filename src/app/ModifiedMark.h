#pragma once

#include "framework/Structure.h"

class QWidget;

// Marks a window's caption while its structure has unsaved changes, as Qt programs do: the
// caption carries the "[*]" placeholder, shown as "*" while the mark is on. It follows the
// structure's announcements of its modified state.
class TModifiedMark : public TStructureObserver {
public:
    TModifiedMark(TStructure& structure, QWidget& window);
    ~TModifiedMark() override;
    TModifiedMark(const TModifiedMark&) = delete;
    TModifiedMark& operator=(const TModifiedMark&) = delete;

    void ModifiedChanged(bool modified) override;

private:
    TStructure& FStructure;
    QWidget& FWindow;
};
