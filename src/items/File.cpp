#include "items/File.h"

#include "framework/ItemRegistry.h"

TFileItem::TFileItem() : TFileBaseItem(" File", Geometry()) {}

const TKindGeometry& TFileItem::Geometry() {
    static const TKindGeometry geometry = FileGeometry({177, 113}, 88);
    return geometry;
}

TFlowState TFileItem::ReadNext(std::string& data) {
    // Every pull gets the rest of the file, so pulls after the first get an empty text.
    Reader.ReadToEnd(data);
    return TFlowState::OnlyItem;
}

std::string TFileItem::OverBudgetText(const std::string& limit) const {
    return "the file is larger than the limit of " + limit + "; read it with a Large file item";
}

const TSettingTable& TFileItem::SettingTable() {
    static const TSettingTable table = {PathSetting(), LineEndsSetting()};
    return table;
}

void RegisterFileItem(TItemRegistry& registry) {
    registry.Register<TFileItem>("File", "Read from or write to a file", TItemCategory::InputOutput, 20);
}
