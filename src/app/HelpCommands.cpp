/*
 * Makes the Help menu's actions and leads them to one help window. For F1 the focused widget gives
 * an item, the item its kind's page name, and ShowPage opens that page or falls back to the
 * overview. The pages and the window are made together at first use and then kept.
 */
#include "HelpCommands.h"

#include "Asker.h"
#include "HelpPages.h"
#include "HelpWindow.h"
#include "ItemFrame.h"
#include "Workspace.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

THelpCommands::THelpCommands(const TCommandSite& site) : QObject(&site.Window), FSite(site) {
    // The platform's key for help, which is F1 on most; F1 on every one.
    aHelp = MakeAction(site,
                       {"aHelp", "Strandwise &Help", "Show the help, at the page of the focused item's kind",
                        TPicture16::None, StandardKeys(QKeySequence::HelpContents, {Key("F1")})},
                       [this] { HelpOnFocus(); });
    aShortcuts =
        MakeAction(site, {"aShortcuts", "&Keyboard shortcuts", "Show the keys of the window's commands"},
                   [this] { ShowPage(QString::fromLatin1(THelpPages::ShortcutsName)); });
    aAbout = MakeAction(site, {"aAbout", "&About Strandwise", "Show the version and the licence"},
                        [this] { About(); });
}

// Defined here, where THelpPages is a complete type, as the unique_ptr needs that to delete it.
THelpCommands::~THelpCommands() = default;

THelpWindow& THelpCommands::Window() {
    if (!FWindow) {
        // The pages come first because the window is built on them. They read the menu bar as it
        // stands at this first use, not at the program's start.
        FPages = std::make_unique<THelpPages>(FSite.Structure.Registry(), *FSite.Window.menuBar());
        FWindow = new THelpWindow(*FPages, &FSite.Window);
    }
    return *FWindow;
}

void THelpCommands::ShowPage(const QString& name) {
    // A false result leads to the overview, so a kind without a page still gets help.
    if (!Window().ShowPage(name)) Window().ShowPage(QString::fromLatin1(THelpPages::OverviewName));
}

void THelpCommands::ShowItemHelp(const TBaseItem& item) {
    ShowPage(THelpPages::KindPageName(FSite.Structure.Registry().ItemClassName(item)));
}

void THelpCommands::HelpOnFocus() {
    // focusWidget is null when no widget of the program has the focus; ItemOf then finds no item
    // and the overview is shown.
    if (const TBaseItem* item = ItemOf(QApplication::focusWidget()))
        ShowItemHelp(*item);
    else
        ShowPage(QString::fromLatin1(THelpPages::OverviewName));
}

const TBaseItem* THelpCommands::ItemOf(const QWidget* widget) const {
    // The walk up the parents starts at the widget itself, so a focused frame counts as well as a
    // control inside it.
    for (; widget; widget = widget->parentWidget())
        if (const auto* frame = qobject_cast<const TItemFrame*>(widget)) return &frame->Item();
    return nullptr;
}

void THelpCommands::About() {
    FSite.Asker.Explain(TAsker::TIcon::Information, AboutText(), AboutDetail());
}

QString AboutText() {
    // The version macro must be a string literal, since it is joined to its neighbours at compile
    // time.
    return QStringLiteral("Strandwise " STRANDWISE_VERSION
                          "\n\nBuilds text-processing pipelines from linked items and runs them.\n"
                          "Released under the MIT License.");
}

QString AboutDetail() {
    return ResourceText(QStringLiteral(":/help/LICENSE"));
}
