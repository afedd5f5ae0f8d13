#pragma once

#include <QIcon>

// The pictures of the menus and actions (16 x 16) and of the item tool buttons (9 x 9), by
// picture number, drawn by this program. A number that has no picture gives a null icon.
QIcon Picture16(int number);
QIcon Picture9(int number);
// The application's own icon, at every size a window system asks for.
QIcon AppIcon();
