#pragma once

#include "framework/Geometry.h"
#include "framework/LinkPoint.h"

#include <string>
#include <vector>

// A port that every item of a kind is made with.
struct TPortDeclaration {
    TLinkPointType Type = TLinkPointType::lptUnknown;
    std::string LinkName; // its name in structure files, by which the kind finds it
    std::string Caption;
    TRect Place;
    TAnchors Anchors = akLeft | akTop;
};

// The least size of every item, whatever its kind declares.
constexpr TSize ItemFloor = {64, 30};

// How the items of a kind are laid out, declared once per kind: the size a new item has, which is
// also the size its panel's controls are designed against; the limits of a resize; and the ports
// it is made with, in the order they take in the item, which is the order of their link elements
// in structure files. The base item applies it when it is made.
struct TKindGeometry {
    TSize Size;
    TSize Minimum; // never below ItemFloor; 0: none of the kind's own
    TSize Maximum; // 0: none
    bool ShowResizeGrip = false;
    std::vector<TPortDeclaration> Ports;
};

// For the kinds' tables.
constexpr TSize NoLimit = {0, 0};
constexpr bool WithResizeGrip = true;
constexpr bool NoResizeGrip = false;
