/*
 * Builds the controls of settings panels and keeps them in step with the model. A factory method
 * makes a widget and, where it shows a setting, hands it to Bind, which stores a binding in
 * FBindings. The user's changes travel from the widget's signal to TEditTarget::Edit as a closure
 * that stores the value; model values come back when ShowAll calls Show on the bindings. A new
 * control keeps its widget's default until that first ShowAll. Signal handlers capture their
 * binding or the kit, so the kit has to live as long as its controls can be used.
 */
#include "PanelKit.h"

#include "Guarded.h"
#include "Icons.h"
#include "KitGrid.h"
#include "PatternCheck.h"
#include "QtText.h"
#include "RegExpPanel.h"
#include "TextMemo.h"
#include "framework/ItemRegistry.h"
#include "regexp/RegExpSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

using TBinding = TPanelKit::TBinding;

// Sets a control's value with its signals blocked, so the change does not come back as an edit.
template <class TControl, class TSet> void Quietly(TControl* control, TSet set) {
    // Signals stay blocked until set has returned; then the earlier state is put back, so a
    // control that was already blocked stays so.
    const QSignalBlocker blocker(control);
    set();
}

class TCheckBoxBinding : public TBinding {
public:
    TCheckBoxBinding(QCheckBox* box, TSetting<bool> setting, TEditTarget& target)
        : FBox(box), FSetting(std::move(setting)) {
        // clicked comes from the user alone; setChecked never gives it.
        QObject::connect(box, &QCheckBox::clicked, box, [this, &target](bool checked) {
            // In these bindings the flag is false for a change made in one step and true for text
            // being typed. The closure holds copies of the setter and the value, so it does not
            // depend on the binding or on what the box shows later.
            target.Edit(FBox, false, [set = FSetting.Set, checked] { set(checked); });
        });
    }
    void Show() override {
        const bool value = FSetting.Get();
        if (FBox->isChecked() != value) Quietly(FBox, [&] { FBox->setChecked(value); });
    }

protected:
    QCheckBox* FBox;
    TSetting<bool> FSetting;
};

// A check box that also drives a memo. A click only stores the setting; the memo's wrapping
// follows at the next Show, as it does when the setting changes by other means.
class TWordWrapBinding : public TCheckBoxBinding {
public:
    TWordWrapBinding(QCheckBox* box, TTextMemo* memo, TSetting<bool> setting, TEditTarget& target)
        : TCheckBoxBinding(box, std::move(setting), target), FMemo(memo) {}
    void Show() override {
        TCheckBoxBinding::Show();
        FMemo->SetWordWrap(FSetting.Get());
    }

private:
    TTextMemo* FMemo;
};

class TEditBinding : public TBinding {
public:
    TEditBinding(QLineEdit* edit, TSetting<std::string> setting, TEditTarget& target)
        : FEdit(edit), FSetting(std::move(setting)) {
        // textEdited comes from the user alone, so a value the edit cannot show (one with line
        // breaks, from a file) stays whole in the model until the user changes it.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, &target](const QString& text) {
            target.Edit(FEdit, true, [set = FSetting.Set, value = FromQ(text)] { set(value); });
        });
    }
    void Show() override {
        const std::string value = FSetting.Get();
        // Equal text is left alone, so a refresh between two keystrokes does not throw the cursor
        // back to the start.
        if (FromQ(FEdit->text()) == value) return;
        Quietly(FEdit, [&] {
            FEdit->setText(ToQ(value));
            // A long value shows from its start, as a path is read.
            FEdit->setCursorPosition(0);
        });
    }

private:
    QLineEdit* FEdit;
    TSetting<std::string> FSetting;
};

// Binds a multi-line text. FShown holds the model text last shown or typed and stands in for the
// widget's content when Show decides whether anything is new.
class TMemoBinding : public TBinding {
public:
    TMemoBinding(TTextMemo* memo, TSetting<std::string> setting, TEditTarget& target)
        : FMemo(memo), FSetting(std::move(setting)) {
        // Unlike a line edit's textEdited, textChanged also comes when the program sets the text,
        // so Show has to block signals or it would report its own writing as an edit. FShown is
        // updated before the edit is handed on, so a Show that follows finds the same text and
        // leaves the memo alone.
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this, &target] {
            // The whole text, with the memo's line ends: a CR LF the memo showed becomes LF once
            // the user edits it, and a text nobody edits keeps its bytes.
            FShown = FMemo->Text();
            target.Edit(FMemo, true, [set = FSetting.Set, value = FShown] { set(value); });
        });
    }
    void Show() override {
        // Compared with the model text last shown, not with the widget's: a long text is not
        // converted at every refresh.
        std::string value = FSetting.Get();
        // Going on would cost the user something: setPlainText resets the cursor and the undo
        // history, so it runs only for a text that came from elsewhere.
        if (value == FShown) return;
        FShown = std::move(value);
        Quietly(FMemo, [&] { FMemo->setPlainText(ToDisplayText(FShown)); });
    }

private:
    TTextMemo* FMemo;
    TSetting<std::string> FSetting;
    // Starts empty, as a new memo does, so an empty setting needs no first write.
    std::string FShown;
};

class TListBinding : public TBinding {
public:
    TListBinding(QComboBox* list, TSetting<int> setting, TEditTarget& target)
        : FList(list), FSetting(std::move(setting)) {
        // activated comes from the user alone, but also when the entry already chosen is picked
        // again, so an edit may carry an unchanged index.
        QObject::connect(list, &QComboBox::activated, list, [this, &target](int index) {
            target.Edit(FList, false, [set = FSetting.Set, index] { set(index); });
        });
    }
    void Show() override {
        const int value = FSetting.Get();
        // The setting is the entry's position, counted from 0; -1 shows no entry.
        if (FList->currentIndex() != value) Quietly(FList, [&] { FList->setCurrentIndex(value); });
    }

private:
    QComboBox* FList;
    TSetting<int> FSetting;
};

class TRadioBinding : public TBinding {
public:
    TRadioBinding(QButtonGroup* group, TSetting<int> setting, TEditTarget& target)
        : FGroup(group), FSetting(std::move(setting)) {
        QObject::connect(group, &QButtonGroup::idClicked, group, [this, &target](int id) {
            target.Edit(FGroup, false, [set = FSetting.Set, id] { set(id); });
        });
    }
    void Show() override {
        const int value = FSetting.Get();
        // checkedId() is -1 while no button is checked, so a setting of -1 ends here once the
        // group is clear.
        if (FGroup->checkedId() == value) return;
        // With no entry chosen, every button is cleared, which an exclusive group does not allow.
        FGroup->setExclusive(false);
        // With three buttons and the value 1, buttons 0 and 2 are cleared and button 1 is checked.
        for (QAbstractButton* button : FGroup->buttons())
            Quietly(button, [&] { button->setChecked(FGroup->id(button) == value); });
        // Without this, the next click would leave the earlier choice checked as well.
        FGroup->setExclusive(true);
    }

private:
    QButtonGroup* FGroup;
    TSetting<int> FSetting;
};

class TToggleBinding : public TBinding {
public:
    TToggleBinding(QToolButton* button, TSetting<bool> setting, TEditTarget& target)
        : FButton(button), FSetting(std::move(setting)) {
        QObject::connect(button, &QToolButton::clicked, button, [this, &target](bool checked) {
            target.Edit(FButton, false, [set = FSetting.Set, checked] { set(checked); });
        });
    }
    void Show() override {
        const bool value = FSetting.Get();
        if (FButton->isChecked() != value) Quietly(FButton, [&] { FButton->setChecked(value); });
    }

private:
    QToolButton* FButton;
    TSetting<bool> FSetting;
};

// Binds a table to a rows adapter. The adapter holds the truth and the grid a copy of its texts:
// cell edits, insertions and deletions go to the adapter through the edit target, and Show copies
// the adapter's rows back.
class TGridBinding : public TBinding {
public:
    TGridBinding(TKitGrid* grid, TRowsAdapter& rows, TEditTarget& target)
        : FGrid(grid), FRows(rows), FTarget(target) {
        QObject::connect(grid, &QTableWidget::itemChanged, grid,
                         [this](QTableWidgetItem* cell) { EditCell(cell); });
        QObject::connect(grid, &TKitGrid::RowInsertAsked, grid, [this](int row) { InsertRow(row); });
        QObject::connect(grid, &TKitGrid::RowDeleteAsked, grid, [this](int row) { DeleteRow(row); });
    }
    void Show() override {
        // Blocked for the whole refresh: setItem and setText give itemChanged, which EditCell
        // would take for the user's work.
        const QSignalBlocker blocker(FGrid);
        if (FGrid->rowCount() != FRows.RowCount()) FGrid->setRowCount(FRows.RowCount());
        for (int row = 0; row < FRows.RowCount(); ++row)
            for (int column = 0; column < FRows.ColumnCount(); ++column)
                ShowCell(row, column, ToQ(FRows.Cell(row, column)));
    }

private:
    void ShowCell(int row, int column, const QString& text) {
        // Rows newly made by setRowCount have no cell items yet, so these are created on first
        // need and reused afterwards. The grid owns them.
        QTableWidgetItem* cell = FGrid->item(row, column);
        if (!cell)
            FGrid->setItem(row, column, new QTableWidgetItem(text));
        else if (cell->text() != text)
            cell->setText(text);
    }
    void EditCell(QTableWidgetItem* cell) {
        const int row = cell->row(), column = cell->column();
        std::string text = FromQ(cell->text());
        // A cell editor closing hands on the text it has already typed.
        if (text == FRows.Cell(row, column)) return;
        // The closure keeps the row and column as numbers, not the cell item, and the text is
        // moved into it, so text must not be used after this call.
        FTarget.Edit(FGrid, FGrid->Typing(), [&rows = FRows, row, column, text = std::move(text)] {
            rows.SetCell(row, column, text);
        });
    }
    // Expects a row within 0 to RowCount() - 1. It asks the adapter, not the grid.
    bool RowIsEmpty(int row) const {
        for (int column = 0; column < FRows.ColumnCount(); ++column)
            if (!FRows.Cell(row, column).empty()) return false;
        return true;
    }
    // A row is added only beside one that holds a text: an empty row is where the user types,
    // and empty rows do not pile up.
    void InsertRow(int row) {
        if (!FRows.CanInsertRows()) return;
        // The row now at the asked place or, for a row added at the end, the last one: with three
        // rows, asking for row 3 looks at row 2. An empty table gives -1, and the first row goes
        // in without this test.
        const int beside = std::min(row, FRows.RowCount() - 1);
        if (beside >= 0 && RowIsEmpty(beside)) return;
        FTarget.Edit(FGrid, false, [&rows = FRows, row] { rows.InsertRow(row); });
        ShowRow(row);
    }
    void DeleteRow(int row) {
        if (!FRows.CanDeleteRow(row)) return;
        FTarget.Edit(FGrid, false, [&rows = FRows, row] { rows.DeleteRow(row); });
        // The count is read after the deletion. Deleting row 2 of three selects min(2, 1) = 1;
        // deleting the only row gives -1, which leaves no cell current.
        ShowRow(std::min(row, FRows.RowCount() - 1));
    }
    // The rows show at once, during a run too, so that the current cell can go to its row.
    void ShowRow(int row) {
        Show();
        // The current column is kept; it is -1 when no cell was current, and then column 0 is
        // taken.
        FGrid->setCurrentCell(row, std::max(FGrid->currentColumn(), 0));
    }

    TKitGrid* FGrid;
    TRowsAdapter& FRows;
    TEditTarget& FTarget;
};

// Wraps a plain function as a binding, so it runs in the same pass as the controls' own refresh,
// at the place where it was added.
class TRuleBinding : public TBinding {
public:
    explicit TRuleBinding(std::function<void()> rule) : FRule(std::move(rule)) {}
    void Show() override { FRule(); }

private:
    std::function<void()> FRule;
};

QToolButton* MakeToolButton(QWidget* parent, const char* name, TPicture9 picture, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setIcon(Picture9(picture));
    button->setIconSize(QSize(9, 9));
    button->setAutoRaise(true);
    // Clicking the button leaves the keyboard focus where it was, for instance in the field being
    // edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    // A picture button's name, for whoever cannot see the picture, is its hint.
    button->setAccessibleName(hint);
    button->resize(16, 15);
    return button;
}

} // namespace

TPanelKit::TPanelKit(TEditTarget& target, TAsker& asker) : FTarget(target), FAsker(asker) {}

TPanelKit::~TPanelKit() = default;

// The kit takes ownership, and the returned pointer is valid as long as the kit is. Each binding
// sits on the heap at a fixed address, which matters because signal handlers capture its this
// pointer: when FBindings grows, only the owning pointers move.
template <class TBound, class... TArgs> TBound* TPanelKit::Bind(TArgs&&... args) {
    auto binding = std::make_unique<TBound>(std::forward<TArgs>(args)...);
    TBound* bound = binding.get();
    FBindings.push_back(std::move(binding));
    return bound;
}

// An item without a kind, a kind without settings and an unknown key all end in a logic_error, so
// callers get a reference and have no null case to handle. The message names the kind and the key.
const TSettingDeclaration& DeclarationOf(const TBaseItem& item, const char* key) {
    const TItemClass* kind = item.Kind();
    const TSettingDeclaration* setting = kind && kind->Settings ? FindSetting(*kind->Settings, key) : nullptr;
    if (!setting)
        throw std::logic_error(std::string("the kind ") + (kind ? kind->Name : "of this item") +
                               " declares no setting " + key);
    return *setting;
}

QCheckBox* TPanelKit::CheckBox(QWidget* parent, const char* name, const QString& caption,
                               TSetting<bool> setting) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromUtf8(name));
    Bind<TCheckBoxBinding>(box, std::move(setting), FTarget);
    return box;
}

QCheckBox* TPanelKit::CheckBox(QWidget* parent, const char* name, TSetting<bool> setting) {
    // Taken out before the call: the order in which arguments are evaluated is not fixed, so
    // reading the caption beside std::move(setting) could find it already moved away.
    const QString caption = ToQ(setting.Caption);
    return CheckBox(parent, name, caption, std::move(setting));
}

QLineEdit* TPanelKit::Edit(QWidget* parent, const char* name, TSetting<std::string> setting) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setAccessibleName(ToQ(setting.Caption));
    Bind<TEditBinding>(edit, std::move(setting), FTarget);
    return edit;
}

TTextMemo* TPanelKit::Memo(QWidget* parent, const char* name, TSetting<std::string> setting) {
    auto* memo = new TTextMemo(parent);
    memo->setObjectName(QString::fromUtf8(name));
    memo->setAccessibleName(ToQ(setting.Caption));
    Bind<TMemoBinding>(memo, std::move(setting), FTarget);
    return memo;
}

QCheckBox* TPanelKit::WordWrapBox(QWidget* parent, TTextMemo* memo, TSetting<bool> setting) {
    auto* box = new QCheckBox(QStringLiteral("Word wrap"), parent);
    box->setObjectName(QStringLiteral("cbWordWrap"));
    Bind<TWordWrapBinding>(box, memo, std::move(setting), FTarget);
    return box;
}

TPathEdit TPanelKit::PathEdit(QWidget* parent, const char* editName, const char* buttonName,
                              TSetting<std::string> setting, TFileDialogOptions dialog) {
    // The setting is copied here, not moved, since its setter is needed again for the button
    // below.
    TPathEdit path{Edit(parent, editName, setting), new QPushButton(QStringLiteral("..."), parent)};
    path.Browse->setObjectName(QString::fromUtf8(buttonName));
    QObject::connect(path.Browse, &QPushButton::clicked, path.Browse,
                     [this, path, set = setting.Set, dialog = std::move(dialog)] {
                         const QString chosen = FAsker.OpenFileName(dialog, path.Edit->text());
                         // An empty name means the dialog was cancelled, and the setting stays as
                         // it is. A chosen path goes to the model alone; the edit shows it at the
                         // next Show.
                         if (!chosen.isEmpty())
                             FTarget.Edit(path.Edit, false, [set, value = FromQ(chosen)] { set(value); });
                     });
    return path;
}

QComboBox* TPanelKit::List(QWidget* parent, const char* name, const QStringList& entries,
                           TSetting<int> setting) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromUtf8(name));
    list->setEditable(false);
    list->addItems(entries);
    list->setAccessibleName(ToQ(setting.Caption));
    Bind<TListBinding>(list, std::move(setting), FTarget);
    return list;
}

QGroupBox* TPanelKit::RadioGroup(QWidget* parent, const char* name, const QString& caption,
                                 const QStringList& entries, TSetting<int> setting) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromUtf8(name));
    auto* layout = new QVBoxLayout(box);
    // A button group is no widget and draws nothing; as a child of the box it is deleted with it.
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < entries.size(); ++i) {
        auto* button = new QRadioButton(entries[i], box);
        layout->addWidget(button);
        // The id is the entry's position, which is also the value the setting stores: the second
        // entry gives 1.
        group->addButton(button, i);
    }
    layout->addStretch();
    Bind<TRadioBinding>(group, std::move(setting), FTarget);
    return box;
}

QToolButton* TPanelKit::ToolButton(QWidget* parent, const char* name, TPicture9 picture, const QString& hint,
                                   std::function<void()> command) {
    QToolButton* button = MakeToolButton(parent, name, picture, hint);
    QObject::connect(button, &QToolButton::clicked, button,
                     [this, command = std::move(command)] { Guarded(FAsker, command); });
    return button;
}

QToolButton* TPanelKit::ToolToggle(QWidget* parent, const char* name, TPicture9 picture,
                                   TSetting<bool> setting) {
    QToolButton* button = MakeToolButton(parent, name, picture, ToQ(setting.Caption));
    // Without this, clicked would report false at each click and the setting could never be turned
    // on.
    button->setCheckable(true);
    Bind<TToggleBinding>(button, std::move(setting), FTarget);
    return button;
}

TKitGrid* TPanelKit::Grid(QWidget* parent, const char* name, const QStringList& headers, TRowsAdapter& rows) {
    auto* grid = new TKitGrid(rows.ColumnCount(), parent);
    grid->setObjectName(QString::fromUtf8(name));
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    // Rows as compact as the panel's small font allows, as in a one-line edit.
    grid->verticalHeader()->setMinimumSectionSize(grid->fontMetrics().height() + 4);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->horizontalHeader()->setStretchLastSection(true);
    // The binding keeps a reference to the adapter, so rows has to live as long as the kit and the
    // grid are in use.
    Bind<TGridBinding>(grid, rows, FTarget);
    return grid;
}

// Puts the pattern controls together from the item's declared settings. The closures below hold
// settings by reference, so it has to outlive the kit's use of this panel. A key the item's kind
// does not declare throws from DeclarationOf.
TRegExpPanel* TPanelKit::PatternPanel(QWidget* parent, TBaseItem& item, TRegExpSettings& settings) {
    auto* panel = new TRegExpPanel(parent);
    panel->txtPattern = Edit(panel, "txtPattern", SettingOf<std::string>(item, "pattern"));
    panel->cbIgnoreCase = CheckBox(panel, "cbIgnoreCase", SettingOf<bool>(item, "ignoreCase"));
    panel->cbMultiLine = CheckBox(panel, "cbMultiLine", SettingOf<bool>(item, "multiLine"));
    // A kind that does not show Global keeps it on for good; its box is there, hidden.
    panel->cbGlobal =
        settings.GlobalShown()
            ? CheckBox(panel, "cbGlobal", SettingOf<bool>(item, "global"))
            : CheckBox(panel, "cbGlobal", QStringLiteral("Global"),
                       TSetting<bool>{[&settings] { return settings.Global(); }, [](const bool&) {}, {}});
    panel->cbGlobal->setVisible(settings.GlobalShown());
    // The edit tells while one types whether the pattern compiles; it is compiled again only
    // when it changed, not at every change of the item.
    Follow([edit = panel->txtPattern, &settings, checked = std::optional<std::string>()]() mutable {
        // checked starts without a value, which equals no string, not even an empty one, so the
        // first ShowAll always marks the edit. The lambda is mutable because it keeps the last
        // pattern from one call to the next.
        if (checked == settings.Pattern()) return;
        checked = settings.Pattern();
        MarkPatternEdit(edit, settings.CheckPattern());
    });
    // Called last, when the panel's four control pointers are set.
    panel->LayOut();
    return panel;
}

void TPanelKit::Follow(std::function<void()> rule) {
    Bind<TRuleBinding>(std::move(rule));
}

// Goes through the bindings in the order they were added, so a rule finds the controls made before
// it already refreshed. A rule must not create controls or call Follow: adding to FBindings would
// invalidate this loop.
void TPanelKit::ShowAll() {
    for (auto& binding : FBindings)
        binding->Show();
}
