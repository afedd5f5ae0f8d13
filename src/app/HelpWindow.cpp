/*
 * Builds the help window and keeps the search text, the index rows and the page shown in step. A
 * chosen row or a link to a help page ends in Display, which records the page's name in FCurrent,
 * shows its Markdown, selects its row and marks the first search word. Each row carries its page's
 * name as user data, and pages are looked up by that name. Code that changes the index itself
 * blocks the list's signals, so that such changes don't come back as a row chosen by the user.
 */
#include "HelpWindow.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpWindow::THelpWindow(THelpPages& pages, QWidget* parent) : QWidget(parent, Qt::Window), FPages(pages) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Strandwise Help"));
    FSearch = new QLineEdit(this);
    FSearch->setObjectName(QStringLiteral("edHelpSearch"));
    FSearch->setPlaceholderText(QStringLiteral("Search"));
    FSearch->setClearButtonEnabled(true);
    FSearch->setAccessibleName(QStringLiteral("Search the help"));
    FIndex = new QListWidget(this);
    FIndex->setObjectName(QStringLiteral("lbHelpIndex"));
    FIndex->setAccessibleName(QStringLiteral("Help pages"));
    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName(QStringLiteral("tbHelpPage"));
    FBrowser->setAccessibleName(QStringLiteral("Help page"));
    // The browser would otherwise load a clicked link itself; with this off it only emits
    // anchorClicked, and LinkClicked decides where the link goes.
    FBrowser->setOpenLinks(false);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(FSearch);
    leftLayout->addWidget(FIndex);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(FBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 610});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(splitter);
    resize(860, 620);

    // Escape closes the window, as it does a dialog; Ctrl+F goes to the search field.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { close(); });
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        FSearch->setFocus();
        FSearch->selectAll();
    });
    connect(FSearch, &QLineEdit::textChanged, this, [this](const QString& query) { Search(query); });
    connect(FSearch, &QLineEdit::returnPressed, this, [this] { MarkFound(); });
    connect(FIndex, &QListWidget::currentRowChanged, this, [this](int row) { IndexRowChosen(row); });
    connect(FBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
    // FCurrent is still empty here, so Search shows the first page it finds.
    FillIndex();
}

bool THelpWindow::ShowPage(const QString& name) {
    const THelpPage* page = FPages.Find(name);
    if (!page) return false;
    if (name == QLatin1String(THelpPages::ShortcutsName)) FPages.RefreshShortcuts();
    // The page asked for shows even when the search had left it out of the index.
    if (!FPages.Matching(FSearch->text()).contains(FPages.Find(name))) FSearch->clear();
    // The page is looked up by name again because RefreshShortcuts makes its page anew. If the
    // search field was cleared, textChanged has by now refilled the index, so Display finds the
    // row to select.
    Display(*FPages.Find(name));
    show();
    raise();
    activateWindow();
    return true;
}

void THelpWindow::FillIndex() {
    Search(FSearch->text());
}

void THelpWindow::Search(const QString& query) {
    const QList<const THelpPage*> found = FPages.Matching(query);
    // Clearing and filling the list would emit currentRowChanged for rows nobody chose. The signal
    // is off for the whole method, which is why the last branch calls Display itself.
    const QSignalBlocker blocker(FIndex);
    FIndex->clear();
    int current = -1;
    for (const THelpPage* page : found) {
        auto* row = new QListWidgetItem(page->Title, FIndex);
        row->setData(Qt::UserRole, page->Name);
        if (page->Name == FCurrent) current = FIndex->count() - 1;
    }
    // The page shown stays when it is among those found, and only the mark moves. Otherwise the
    // first page found replaces it; when nothing is found, the index is empty and the page stays.
    if (current >= 0) {
        FIndex->setCurrentRow(current);
        MarkFound();
    } else if (!found.isEmpty()) {
        FIndex->setCurrentRow(0);
        Display(*found.front());
    }
}

void THelpWindow::IndexRowChosen(int row) {
    // The list reports row -1 when it has no current row.
    if (row < 0) return;
    if (const THelpPage* page = FPages.Find(FIndex->item(row)->data(Qt::UserRole).toString())) Display(*page);
}

// Another page by its file name ("repeat.md"); a link out of the help opens in the desktop's browser.
void THelpWindow::LinkClicked(const QUrl& url) {
    if (url.isRelative() && FPages.Find(url.path())) {
        ShowPage(url.path());
        return;
    }
    QDesktopServices::openUrl(url);
}

void THelpWindow::Display(const THelpPage& page) {
    FCurrent = page.Name;
    FBrowser->setMarkdown(page.Markdown);
    setWindowTitle(page.Title + QStringLiteral(" - Strandwise Help"));
    for (int row = 0; row < FIndex->count(); ++row)
        if (FIndex->item(row)->data(Qt::UserRole).toString() == page.Name) {
            const QSignalBlocker blocker(FIndex);
            FIndex->setCurrentRow(row);
        }
    MarkFound();
}

// The first place in the page that holds the first word searched for.
void THelpWindow::MarkFound() {
    // find searches onward from the cursor, so the cursor goes to the start first. For "red cord"
    // only "red" is marked.
    const QStringList words = FSearch->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    FBrowser->moveCursor(QTextCursor::Start);
    if (!words.isEmpty()) FBrowser->find(words.front());
}
