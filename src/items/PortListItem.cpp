/*
 * Grows and shrinks the list of like ports on one side of an item, keeping the item's height in
 * step. The constructor and the loader change the list only through AddListPort and
 * RemoveListPort, so the limit, the numbering and the announcement in ListChanged hold for them as
 * well.
 */
#include "items/PortListItem.h"

#include "xml/Attributes.h"
#include "xml/Errors.h"

TPortListItem::TPortListItem(const TPortListStyle& style, const TKindGeometry& geometry)
    : TBaseItem(geometry), FStyle(style) {
    for (int i = 0; i < FirstListPorts; ++i)
        AddListPort();
}

void TPortListItem::SaveToNode(TXmlElement& element) {
    TBaseItem::SaveToNode(element);
    SetAttrInt(element, FStyle.Attribute, static_cast<int32_t>(FList.size()));
}

void TPortListItem::LoadFromNode(const TXmlElement& element) {
    int32_t count = GetAttrInt(element, FStyle.Attribute, 2);
    if (count > MaxListPorts)
        throw EValueError(AttributePlace(element, FStyle.Attribute),
                          std::to_string(count) + " ports are more than the limit of " +
                              std::to_string(MaxListPorts));
    // A stored count of 1 or less changes nothing: the ports stand as they are.
    if (count > 1) {
        while (FList.size() < static_cast<size_t>(count))
            AddListPort();
        while (FList.size() > static_cast<size_t>(count))
            RemoveListPort();
    }
    TBaseItem::LoadFromNode(element);
}

void TPortListItem::AddListPort() {
    if (!CanAddListPort())
        throw EError("An item can have at most " + std::to_string(MaxListPorts) + " " + FStyle.Name + "s");
    // The third port has n = 2: its number is 3 and its top 40 + 25 * 2 = 90.
    int n = static_cast<int>(FList.size());
    std::string number = std::to_string(n + 1);
    FList.push_back(AddPort(FStyle.Type, FStyle.Name + number, FStyle.Caption + (" " + number), FStyle.Left,
                            ListTop + ListSpacing * n, ListPortSize.Width, ListPortSize.Height));
    ListChanged();
}

void TPortListItem::RemoveListPort() {
    if (!CanRemoveListPort()) return;
    // Looks back for the last unlinked port. With four ports and only the third free, k stops at 3
    // and the fourth's link moves to the third. With all linked, k is 0 and nothing moves.
    size_t k = FList.size();
    while (k > 0 && FList[k - 1]->IsLinked())
        --k;
    if (k > 0)
        for (size_t i = k; i < FList.size(); ++i)
            FList[i - 1]->LinkTo(FList[i]->Peer());
    TLinkPoint* last = FList.back();
    FList.pop_back();
    RemovePort(last);
    ListChanged();
}

void TPortListItem::ListChanged() {
    int height = HeightFor(static_cast<int>(FList.size()));
    MinHeight = height;
    SetSize(Width(), height);
    Changed(iaSettings);
}
