#pragma once

#include "CommandSite.h"

#include <QObject>

#include <memory>

class QAction;
class QWidget;
class TBaseItem;
class THelpPages;
class THelpWindow;

// The Help menu's commands: Strandwise Help (F1: the page of the kind whose title or control has
// the focus, else the overview), Keyboard shortcuts and About Strandwise; and the page of one item's
// kind, for the menu over an item.
class THelpCommands : public QObject {
public:
    explicit THelpCommands(const TCommandSite& site);
    ~THelpCommands() override;

    // Shows the help window at the page of that name (THelpPages' names).
    void ShowPage(const QString& name);
    // Shows the page of the item's kind.
    void ShowItemHelp(const TBaseItem& item);
    // The help window; made at its first use.
    THelpWindow& Window();

    QAction *aHelp, *aShortcuts, *aAbout;

private:
    // F1: the kind of the item whose frame holds the focused widget, or the overview.
    void HelpOnFocus();
    void About();
    // The item whose frame holds the widget; none when it lies in no item.
    const TBaseItem* ItemOf(const QWidget* widget) const;

    const TCommandSite FSite;
    std::unique_ptr<THelpPages> FPages;
    THelpWindow* FWindow = nullptr;
};

// What About Strandwise says, and its detail: the licence.
QString AboutText();
QString AboutDetail();
