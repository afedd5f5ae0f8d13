#pragma once

class QComboBox;
class QWidget;
class TFileBaseItem;
class TPanelKit;

// The "Line ends" list of the file items, bound to the item's setting: as they come, LF or CR LF
// for what the item writes, with a tool tip that says what each does.
QComboBox* LineEndsList(TPanelKit& kit, QWidget* parent, TFileBaseItem& item);
