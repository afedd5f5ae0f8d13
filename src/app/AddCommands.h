#pragma once

#include "CommandSite.h"
#include "framework/Geometry.h"

#include <QObject>

class QAction;
class QMenu;
struct TAddMenuCategory;
struct TItemClass;

// The Add menus' commands: an item of the kind chosen, the quick-add field, and one item of every
// kind (the Debug menu's), all at the workspace's next-item place.
class TAddCommands : public QObject {
public:
    explicit TAddCommands(const TCommandSite& site);

    // The main menu's Add: every opening moves the next-item place along the cascade.
    void FillMainMenu(QMenu& menu);
    // The workspace's Add: the next-item place is where the menu was asked for.
    void FillPopupMenu(QMenu& menu);

    QAction* aAddAll;

private:
    void Fill(QMenu& menu, const char* quickAddName);
    void AddCategory(QMenu& menu, const TAddMenuCategory& category);
    void AddQuickAdd(QMenu& menu, const char* name);
    void Cascade();
    void AddKind(const TItemClass& kind);
    void AddAll();

    const TCommandSite FSite;
    TPoint FCascadePos;
};
