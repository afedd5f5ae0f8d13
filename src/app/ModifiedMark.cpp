#include "ModifiedMark.h"

#include <QWidget>

TModifiedMark::TModifiedMark(TStructure& structure, QWidget& window)
    : FStructure(structure), FWindow(window) {
    FStructure.AddObserver(this);
}

TModifiedMark::~TModifiedMark() {
    FStructure.RemoveObserver(this);
}

void TModifiedMark::Update() {
    if (FWindow.isWindowModified() != FStructure.Modified) FWindow.setWindowModified(FStructure.Modified);
}
