#pragma once

#include "framework/Geometry.h"

#include <QPoint>

// Points cross between the widgets' QPoint and the model's TPoint here.
inline TPoint ToTPoint(QPoint p) {
    return TPoint{p.x(), p.y()};
}
