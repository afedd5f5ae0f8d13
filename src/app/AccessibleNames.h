#pragma once

class QString;
class QWidget;

// Gives every control of an item's panel an accessible name, so a screen reader can tell them
// apart: a captioned control keeps its caption, a picture button its hint, and a control without
// a caption the name of what it holds ("Path", "Pattern"). The panel itself takes the kind's
// title.
void GiveAccessibleNames(QWidget& panel, const QString& title);
