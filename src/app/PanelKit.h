#pragma once

#include "Asker.h"
#include "Icons.h"
#include "KitGrid.h"
#include "framework/SettingTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;
class TBaseItem;
class TRegExpPanel;
class TRegExpSettings;
class TTextMemo;

// One value of whatever a panel edits: how to read it and how to set it, and what the window calls
// it: the caption of a check box or a toggle, the accessible name of a control without one.
template <class T> struct TSetting {
    std::function<T()> Get;
    std::function<void(const T&)> Set;
    std::string Caption = std::string();
};

// The declaration of the setting key in the settings table of the item's kind; raises
// std::logic_error when the kind declares none under that key.
const TSettingDeclaration& DeclarationOf(const TBaseItem& item, const char* key);

// The setting the item's kind declares under key, for a control to show and edit; the item must
// outlive it.
template <class T> TSetting<T> SettingOf(TBaseItem& item, const char* key) {
    const TSettingDeclaration& setting = DeclarationOf(item, key);
    return TSetting<T>{[&item, &setting] { return std::get<T>(setting.Get(item)); },
                       [&item, &setting](const T& value) { setting.Set(item, TSettingValue(value)); },
                       setting.Caption};
}

// Where the user's edits of a panel's controls go: an item panel's through the structure's
// editor, a dialog's straight into the copy of the settings it edits.
class TEditTarget {
public:
    virtual ~TEditTarget() = default;
    // A user's edit of one control, to be applied now. Typing edits that follow one another in one
    // control may be taken as a single step.
    virtual void Edit(const QObject* control, bool typing, const std::function<void()>& apply) = 0;
};

// The target of a dialog: every edit applies as it comes.
class TDirectEdits : public TEditTarget {
public:
    void Edit(const QObject*, bool, const std::function<void()>& apply) override { apply(); }
};

// The rows a grid shows and edits, e.g. a table of translations.
class TRowsAdapter {
public:
    virtual ~TRowsAdapter() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual std::string Cell(int row, int column) const = 0;
    virtual void SetCell(int row, int column, const std::string& text) = 0;
    // The rows the grid's keys add and delete; the rows of a table of fixed size stay as they are.
    virtual bool CanInsertRows() const { return false; }
    // An empty row before row, which may be the number of rows.
    virtual void InsertRow(int /*row*/) {}
    virtual bool CanDeleteRow(int /*row*/) const { return false; }
    virtual void DeleteRow(int /*row*/) {}
};

// A path edit and its browse button.
struct TPathEdit {
    QLineEdit* Edit;
    QPushButton* Browse;
};

// The controls of a panel, each bound to a setting once, where it is made. A binding shows the
// setting's value when it differs from what the control shows, with the control's signals
// blocked, so a change a model makes never comes back as an edit; the user's edits go to the
// target. Every control carries its name as its objectName.
class TPanelKit {
public:
    TPanelKit(TEditTarget& target, TAsker& asker);
    ~TPanelKit();
    TPanelKit(const TPanelKit&) = delete;
    TPanelKit& operator=(const TPanelKit&) = delete;

    QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption, TSetting<bool> setting);
    // A check box captioned as its setting is.
    QCheckBox* CheckBox(QWidget* parent, const char* name, TSetting<bool> setting);
    // A one-line edit of a text, every keystroke an edit.
    QLineEdit* Edit(QWidget* parent, const char* name, TSetting<std::string> setting);
    // A memo of a multi-line text; the user's edits hand back its lines ending with LF.
    TTextMemo* Memo(QWidget* parent, const char* name, TSetting<std::string> setting);
    // The "Word wrap" box of a memo: the memo wraps its lines while the setting is on.
    QCheckBox* WordWrapBox(QWidget* parent, TTextMemo* memo, TSetting<bool> setting);
    // A path edit with its "..." button, which offers an open-file dialog preset to the edit's text.
    TPathEdit PathEdit(QWidget* parent, const char* editName, const char* buttonName,
                       TSetting<std::string> setting, TFileDialogOptions dialog);
    // A drop-down list without typing; the setting is the selected entry, -1 for none.
    QComboBox* List(QWidget* parent, const char* name, const QStringList& entries, TSetting<int> setting);
    // A group of radio buttons, one per entry, one under the other; the setting is the checked one.
    QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& caption,
                          const QStringList& entries, TSetting<int> setting);
    // A tool bar button with a 9 x 9 picture that runs a command; an error goes to an error box.
    QToolButton* ToolButton(QWidget* parent, const char* name, TPicture9 picture, const QString& hint,
                            std::function<void()> command);
    // A tool bar button that stays down while its setting is on.
    QToolButton* ToolToggle(QWidget* parent, const char* name, TPicture9 picture, TSetting<bool> setting);
    // A grid with a header row, one row per row of the adapter; a cell edited in place is an edit
    // at every keystroke. The grid's keys (see TKitGrid) add a row next to one that holds a text
    // and delete the current row, where the adapter allows it.
    TKitGrid* Grid(QWidget* parent, const char* name, const QStringList& headers, TRowsAdapter& rows);
    // The pattern edit and its option boxes (the hidden one not shown) of a pattern item.
    TRegExpPanel* PatternPanel(QWidget* parent, TBaseItem& item, TRegExpSettings& settings);

    // A rule that follows the model whenever the panel shows it (an enabling rule, say).
    void Follow(std::function<void()> rule);
    // Shows every setting whose value differs from its control's, and applies every rule.
    void ShowAll();
    TAsker& Asker() const { return FAsker; }

    // One control and its setting; made by the methods above.
    class TBinding {
    public:
        virtual ~TBinding() = default;
        virtual void Show() = 0;
    };

private:
    template <class TBound, class... TArgs> TBound* Bind(TArgs&&... args);

    TEditTarget& FTarget;
    TAsker& FAsker;
    std::vector<std::unique_ptr<TBinding>> FBindings;
};
