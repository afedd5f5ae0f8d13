#pragma once

#include "HelpPages.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

// The help window: a search field and the index of the pages on the left, the page chosen on the
// right. Typing in the search field keeps in the index the pages that hold every word typed and
// marks the first place in the page shown; links between pages open the page they name. Escape
// closes it, Ctrl+F goes to the search field.
class THelpWindow : public QWidget {
public:
    THelpWindow(THelpPages& pages, QWidget* parent);

    // Shows the page of that name, raised and with the keyboard; false when there is none.
    bool ShowPage(const QString& name);
    QString CurrentPage() const { return FCurrent; }
    QLineEdit* SearchField() const { return FSearch; }
    QListWidget* Index() const { return FIndex; }
    QTextBrowser* Browser() const { return FBrowser; }

private:
    void FillIndex();
    void Search(const QString& query);
    void IndexRowChosen(int row);
    void LinkClicked(const QUrl& url);
    void Display(const THelpPage& page);
    void MarkFound();

    THelpPages& FPages;
    QLineEdit* FSearch;
    QListWidget* FIndex;
    QTextBrowser* FBrowser;
    QString FCurrent;
};
