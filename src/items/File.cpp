#include "items/File.h"

#include "framework/ItemRegistry.h"

TFileItem::TFileItem() : TFileBaseItem(" File", 177, 89, 64) {}

TFlowState TFileItem::ReadNext(std::string& data) {
    // Every pull gets the rest of the file, so pulls after the first get an empty text.
    Reader.ReadToEnd(data);
    return TFlowState::OnlyItem;
}

void RegisterFileItem(TItemRegistry& registry) {
    registry.Register<TFileItem>("File", "Read from or write to a file", TItemCategory::InputOutput, 20);
}
