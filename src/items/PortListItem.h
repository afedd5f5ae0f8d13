#pragma once

#include "framework/BaseItem.h"

#include <vector>

// The most ports a list may have: far more than a user places by hand, few enough that a file
// asking for more is refused before it costs any memory. Loading, the add buttons and pasting all
// keep to it, so the program never writes a file it would refuse.
constexpr int MaxListPorts = 100000;

// Base of the kinds that make the ports of one side themselves: two at first, any number from two
// up after that, their number stored in the structure file. The ports stand one under the other,
// 25 apart, and the item is as high as they need.
class TPortListItem : public TBaseItem {
public:
    static constexpr int FirstListPorts = 2;
    static constexpr int ListTop = 40; // the top of the first port
    static constexpr int ListSpacing = 25;
    static constexpr TSize ListPortSize = {57, 17};
    // The height of an item with that many ports in its list.
    static constexpr int HeightFor(int ports) { return ListTop + ListSpacing * ports; }

    // How the ports of the list look and are named: port n (from 0) is captioned Caption and n + 1
    // ("input 1") and named Name and n + 1 ("input1").
    struct TPortListStyle {
        TLinkPointType Type;
        int Left;
        const char* Caption;
        const char* Name;
        const char* Attribute; // the structure file's attribute for their number
    };

    // Makes the ports of the kind's geometry, then the first ports of the list after them.
    TPortListItem(const TPortListStyle& style, const TKindGeometry& geometry);

    void SaveToNode(TXmlElement& element) override;
    // Makes the stored number of ports before the base loads the links, so that every port gets
    // its link back.
    void LoadFromNode(const TXmlElement& element) override;

    // The ports of the list, in position order.
    const std::vector<TLinkPoint*>& ListPorts() const { return FList; }
    // Adds a port at the end; the add button adds more than the first (the window refuses it
    // during a run). Raises EError at the limit.
    void AddListPort();
    bool CanAddListPort() const { return FList.size() < static_cast<size_t>(MaxListPorts); }
    // Removes the last port. The links of the ports after the last unlinked one move one place
    // towards the front first, so only when every port is linked is a link lost.
    void RemoveListPort();
    bool CanRemoveListPort() const { return FList.size() > 2; }

private:
    // Fits the height to the ports, and announces their number, a stored setting (the ports and
    // the height announce themselves), so that whatever follows it, such as an enabling rule, hears.
    void ListChanged();

    TPortListStyle FStyle;
    std::vector<TLinkPoint*> FList;
};
