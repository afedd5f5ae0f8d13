/*
 * Copies the structure's modified state onto the window once at construction, then at each
 * announcement until the destructor unregisters.
 */
#include "ModifiedMark.h"

#include <QWidget>

TModifiedMark::TModifiedMark(TStructure& structure, QWidget& window)
    : FStructure(structure), FWindow(window) {
    FStructure.AddObserver(this);
    ModifiedChanged(FStructure.Modified());
}

TModifiedMark::~TModifiedMark() {
    FStructure.RemoveObserver(this);
}

void TModifiedMark::ModifiedChanged(bool modified) {
    FWindow.setWindowModified(modified);
}
