/*
 * Builds the help's pages as Markdown in memory: the overview, the kinds that have a text in the
 * resources, the shortcuts read from the menu bar, and the licence. The constructor fills FPages
 * in that order, Find and Matching return pointers into it, and RefreshShortcuts replaces one page
 * in place. A kind's page name is also its resource file's name and the target of its link in the
 * overview, so all three go through KindPageName.
 */
#include "HelpPages.h"

#include "QtText.h"
#include "framework/ItemRegistry.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {

// Drops the mnemonic marks and the dots: "&Open..." becomes "Open".
QString Caption(const QAction& action) {
    QString caption = action.text();
    caption.remove(QLatin1Char('&'));
    return caption.remove(QStringLiteral("..."));
}

// Joins all of the action's keys, spelled as the platform shows them and quoted as Markdown code.
QString Keys(const QAction& action) {
    QStringList keys;
    for (const QKeySequence& key : action.shortcuts())
        keys << QStringLiteral("`%1`").arg(key.toString(QKeySequence::NativeText));
    return keys.join(QStringLiteral(", "));
}

// The rows of a menu and its submenus.
void AddShortcutRows(const QMenu& menu, const QString& path, QStringList& rows) {
    // The path grows with each level, so a submenu Recent of File lists its commands under "File >
    // Recent". Actions without keys, separators among them, give no row.
    for (const QAction* action : menu.actions()) {
        if (action->menu()) {
            AddShortcutRows(*action->menu(), path + QStringLiteral(" > ") + Caption(*action), rows);
        } else if (!action->shortcuts().isEmpty()) {
            rows << QStringLiteral("| %1 | %2 | %3 |").arg(path, Caption(*action), Keys(*action));
        }
    }
}

// What the workspace and the items' titles do with keys of their own, which no action holds.
const char WorkspaceKeys[] =
    "\n## On the workspace\n\n"
    "With the focus on the workspace or on an item's title:\n\n"
    "| Key | What it does |\n|---|---|\n"
    "| `Left`, `Right`, `Up`, `Down` | Move the selected items by 1 pixel |\n"
    "| `Shift` with an arrow | Move them by 10 pixels |\n"
    "| `Del` | Delete them |\n"
    "| a letter | Open the search field for the kinds of item; `Enter` adds the one chosen |\n"
    "| `Ctrl` held while drawing | Drag the workspace |\n"
    "\n## On a port\n\n"
    "`Tab` reaches an item's ports after its controls.\n\n"
    "| Key | What it does |\n|---|---|\n"
    "| `Enter`, `Space` | Start a link from the port |\n"
    "| an arrow, `Tab`, `Shift+Tab` | Choose among the ports that may take the link |\n"
    "| `Enter` | Link to the port chosen |\n"
    "| `Esc` | Cancel the link |\n"
    "| `Shift+Enter` | Unlink a linked port |\n";

} // namespace

// The help's resources lie in the view's library, whose resources the linker keeps only when asked.
static void InitHelpResources() {
    // Q_INIT_RESOURCE does not work inside a namespace, so this function stands outside the
    // unnamed one above.
    Q_INIT_RESOURCE(help);
}

QString ResourceText(const QString& path) {
    // Done here too, so a text can be read before any THelpPages exists, as AboutDetail may do.
    InitHelpResources();
    QFile file(path);
    // A missing file gives an empty text, which the constructor takes to mean that the kind has no
    // page.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

QString ShortcutTable(const QMenuBar& menus) {
    QStringList rows;
    // A hidden menu is left out with all its commands.
    for (const QAction* entry : menus.actions())
        if (entry->menu() && entry->isVisible()) AddShortcutRows(*entry->menu(), Caption(*entry), rows);
    // The line break at the end closes the last row; WorkspaceKeys starts with another, and the
    // blank line between them ends the table before the next heading.
    return QStringLiteral("| Menu | Command | Keys |\n|---|---|---|\n") + rows.join(QLatin1Char('\n')) +
           QLatin1Char('\n');
}

THelpPages::THelpPages(const TItemRegistry& registry, const QMenuBar& menus)
    : FRegistry(registry), FMenus(menus) {
    InitHelpResources();
    FPages << Overview();
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : FRegistry.Category(category)) {
            const QString name = KindPageName(kind.Name);
            const QString text = ResourceText(QStringLiteral(":/help/items/") + name);
            // A kind without a page (one a test registers) has none in the index either.
            if (!text.isEmpty()) FPages << THelpPage{name, ToQ(kind.Caption), text};
        }
    FPages << Shortcuts();
    // The code fence keeps the licence's own line breaks, which Markdown would otherwise run
    // together. The file must end with a line break for the closing fence to stand on its own
    // line.
    FPages << THelpPage{QString::fromLatin1(LicenceName), QStringLiteral("Licence"),
                        QStringLiteral("# Licence\n\n```text\n") +
                            ResourceText(QStringLiteral(":/help/LICENSE")) + QStringLiteral("```\n")};
}

QString THelpPages::KindPageName(const std::string& kind) {
    return ToQ(kind) + QStringLiteral(".md");
}

// The pointer leads into FPages, so pages must not be added or removed while a caller holds it.
const THelpPage* THelpPages::Find(const QString& name) const {
    for (const THelpPage& page : FPages)
        if (page.Name == name) return &page;
    return nullptr;
}

QList<const THelpPage*> THelpPages::Matching(const QString& query) const {
    // Extra spaces make no words. An empty query has none at all, so every page matches.
    const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<const THelpPage*> found;
    for (const THelpPage& page : FPages) {
        bool all = true;
        // Each word may be found in the title or the text, in any order: "port keys" finds a page
        // with one in its title and the other in its text.
        for (const QString& word : words)
            all = all && (page.Title.contains(word, Qt::CaseInsensitive) ||
                          page.Markdown.contains(word, Qt::CaseInsensitive));
        if (all) found << &page;
    }
    return found;
}

void THelpPages::RefreshShortcuts() {
    // Reads the menu bar's keys again. The page is assigned over the old one, so its place in the
    // order stays.
    for (THelpPage& page : FPages)
        if (page.Name == QLatin1String(ShortcutsName)) page = Shortcuts();
}

// The kinds by Add menu, each linked to its page, with its menu's one line.
THelpPage THelpPages::Overview() const {
    QString text = QStringLiteral(
        "# Strandwise Help\n\n"
        "A structure is made of items linked port to port: drag a port onto another to link them, "
        "and press Ctrl+R to run. Each item pulls entries from the item linked to its input; a "
        "viewer shows what reaches it. File > Examples opens structures of real tasks, each with "
        "its input and a comment that explains it.\n\n"
        "Press F1 with an item's title or one of its controls focused, or choose Help in the menu "
        "a right click on an item's title opens, for the page of its kind.\n");
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category) {
        text +=
            QStringLiteral("\n## %1\n\n").arg(QString::fromUtf8(TItemRegistry::CategoryCaptions[category]));
        // The test looks for the same resource file that the constructor reads for the kind's
        // page. The three texts are filled in by one arg call, so a percent sign in a caption or
        // description is not taken for a place to fill.
        for (const TItemClass& kind : FRegistry.Category(category))
            if (QFile::exists(QStringLiteral(":/help/items/") + KindPageName(kind.Name)))
                text += QStringLiteral("- [%1](%2): %3\n")
                            .arg(ToQ(kind.Caption), KindPageName(kind.Name), ToQ(kind.Description));
    }
    return {QString::fromLatin1(OverviewName), QStringLiteral("Overview"), text};
}

THelpPage THelpPages::Shortcuts() const {
    // The table follows the menus by itself, but WorkspaceKeys is fixed text and must be edited by
    // hand when the keys it describes change.
    return {QString::fromLatin1(ShortcutsName), QStringLiteral("Keyboard shortcuts"),
            QStringLiteral("# Keyboard shortcuts\n\n") + ShortcutTable(FMenus) +
                QString::fromUtf8(WorkspaceKeys)};
}
