#include "items/RunOutput.h"

#include "framework/Structure.h"
#include "items/Viewer.h"

void WriteViewerTexts(const TStructure& structure, std::FILE* out) {
    for (const TBaseItem* item : structure.Items)
        if (auto* viewer = dynamic_cast<const TViewerItem*>(item))
            std::fwrite(viewer->Text().data(), 1, viewer->Text().size(), out);
}
