#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenuBar;
class TItemRegistry;

// One page of the help window: its name in the index and in links ("limit.md", "overview",
// "shortcuts"), its title and its Markdown.
struct THelpPage {
    QString Name;
    QString Title;
    QString Markdown;
};

// The pages of the help window: an overview of the kinds by Add menu, then a page per kind in menu
// order (the Markdown of docs/items, compiled into the program), the keyboard shortcuts and the
// licence.
class THelpPages {
public:
    THelpPages(const TItemRegistry& registry, const QMenuBar& menus);

    static constexpr const char* OverviewName = "overview";
    static constexpr const char* ShortcutsName = "shortcuts";
    static constexpr const char* LicenceName = "licence";

    const QList<THelpPage>& Pages() const { return FPages; }
    // The page of that name; none when there is none.
    const THelpPage* Find(const QString& name) const;
    // The name of a kind's page ("limit" gives "limit.md").
    static QString KindPageName(const std::string& kind);
    // The pages whose title or text holds every word of the query, in any letter case, in index
    // order; all of them for an empty query.
    QList<const THelpPage*> Matching(const QString& query) const;
    // The keyboard shortcuts page made again from the window's actions, as they are now.
    void RefreshShortcuts();

private:
    THelpPage Overview() const;
    THelpPage Shortcuts() const;

    const TItemRegistry& FRegistry;
    const QMenuBar& FMenus;
    QList<THelpPage> FPages;
};

// The text of a resource file, as UTF-8; empty when there is none.
QString ResourceText(const QString& path);
// The Markdown table of the actions with keys in the menus, menu by menu, in menu order: the
// action's caption without its access key, and each of its keys in the platform's spelling.
QString ShortcutTable(const QMenuBar& menus);
