#pragma once

#include <QPointer>
#include <QToolBar>

#include <vector>

class QLabel;
class QLineEdit;
class TBaseItem;
class TStructure;
class TWorkspace;

// Find (Edit > Find): a bar (the window puts it over the status bar) with a field that finds items by their
// captions, kinds and setting texts, letter case aside. Typing goes to the first match; Enter and F3 go to
// the next one, Shift+Enter and Shift+F3 to the one before, round the ends; the item found is
// selected and scrolled into view, and the bar tells which match it is of how many. Escape closes
// the bar and gives the focus back to where it was.
class TFindBar : public QToolBar {
    Q_OBJECT
public:
    TFindBar(TStructure& structure, TWorkspace& workspace, QWidget* parent);

    // Shows the bar with the focus in its field, the text there selected.
    void Open();
    void Close();
    // One match on (or back); with no text, Open.
    void GoNext();
    void GoPrevious();
    // The structure was replaced: the count and the place among the matches go; the text stays.
    void Forget();
    // "2 of 5", "No match", or empty when there is nothing to find.
    QString CountText() const;
    QLineEdit* Field() const { return FField; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextEdited();
    void Go(int step);
    void GoTo(const std::vector<TBaseItem*>& matches, size_t index);
    void ShowCount(const QString& text);

    TStructure& FStructure;
    TWorkspace& FWorkspace;
    QLineEdit* FField;
    QLabel* FCount;
    // The item last gone to; only compared, never reached through: it may have gone since.
    const TBaseItem* FCurrent = nullptr;
    QPointer<QWidget> FFocusBefore;
};
