/*
 * Fills the Add menus from the registry and adds the chosen kinds through the editor. Both menus
 * get the same entries and share one target, the workspace's NewItemPos, which is read only when
 * an entry is triggered. The main menu moves that place each time it opens, while the popup menu
 * relies on it being set beforehand.
 */
#include "AddCommands.h"

#include "AddMenus.h"
#include "Guarded.h"
#include "ItemEditor.h"
#include "QtText.h"
#include "Workspace.h"
#include "WorkspaceRules.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"

#include <QAction>
#include <QMenu>

#include <vector>

TAddCommands::TAddCommands(const TCommandSite& site) : FSite(site) {
    aAddAll = MakeAction(FSite, {"aAddAll", "Add all", "Add one item of every kind"}, [this] { AddAll(); });
}

void TAddCommands::FillMainMenu(QMenu& menu) {
    Fill(menu, "mmQuickAdd");
    // Runs on opening, so the place moves on even if the menu is closed without a choice.
    connect(&menu, &QMenu::aboutToShow, this, [this] { Cascade(); });
}

void TAddCommands::FillPopupMenu(QMenu& menu) {
    Fill(menu, "mpQuickAdd");
}

void TAddCommands::Fill(QMenu& menu, const char* quickAddName) {
    for (const TAddMenuCategory& category : BuildAddMenu(FSite.Structure.Registry()))
        AddCategory(menu, category);
    AddQuickAdd(menu, quickAddName);
}

void TAddCommands::AddCategory(QMenu& menu, const TAddMenuCategory& category) {
    QMenu* submenu = menu.addMenu(ToQ(category.Caption));
    submenu->menuAction()->setStatusTip(ToQ(category.Description));
    for (const TAddMenuEntry& entry : category.Entries) {
        if (entry.IsSeparator()) {
            submenu->addSeparator();
            continue;
        }
        // The lambda keeps this pointer and not the entry, because the list from BuildAddMenu is
        // gone once the menu is filled. The registry's kinds must therefore outlive the menu.
        const TItemClass* kind = entry.Class;
        QAction* action = submenu->addAction(ToQ(kind->Caption));
        action->setStatusTip(ToQ(kind->Description));
        connect(action, &QAction::triggered, this,
                [this, kind] { Guarded(FSite.Asker, [&] { AddKind(*kind); }); });
    }
}

// The quick-add field: at the pointer from the workspace's menu, at the cascade's place from the main
// menu.
void TAddCommands::AddQuickAdd(QMenu& menu, const char* name) {
    menu.addSeparator();
    QAction* quick = menu.addAction(QStringLiteral("Add..."));
    quick->setObjectName(QString::fromLatin1(name));
    quick->setStatusTip(QStringLiteral("Find a kind of item by its name and add it"));
    connect(quick, &QAction::triggered, this, [this] {
        // One copy of the place serves both uses: mapped to the screen for the field, and in
        // canvas coordinates for the item.
        const TPoint at = FSite.Space.NewItemPos;
        FSite.Space.OpenQuickAdd(QString(), FSite.Space.Canvas()->mapToGlobal(QPoint(at.X, at.Y)), at);
    });
}

void TAddCommands::Cascade() {
    const TPoint next = NextCascadePos(FCascadePos);
    const QPoint scroll = FSite.Space.ScrollPos();
    // The scroll offset keeps the cascade in view: a next place of (32, 32) with the canvas
    // scrolled down by 200 becomes (32, 232).
    FSite.Space.NewItemPos = TPoint{next.X + scroll.x(), next.Y + scroll.y()};
}

void TAddCommands::AddKind(const TItemClass& kind) {
    FSite.Editor.AddItem(kind, FSite.Space.NewItemPos);
}

void TAddCommands::AddAll() {
    std::vector<const TItemClass*> kinds;
    const TItemRegistry& registry = FSite.Structure.Registry();
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : registry.Category(category))
            kinds.push_back(&kind);
    // All kinds go to the editor in one call, in registry order, with a single starting place.
    FSite.Editor.AddItems(kinds, FSite.Space.NewItemPos);
}
