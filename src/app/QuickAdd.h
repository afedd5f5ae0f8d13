#pragma once

#include <QFrame>

#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;
class TItemRegistry;
struct TItemClass;

// The quick-add field: a small search field at the pointer that lists the kinds whose caption,
// registry name or description holds what is typed: first those whose caption or name is the text,
// then those that start with it, then those that hold it, then those whose description holds it.
// The arrow keys choose, Enter adds the chosen kind, Escape closes.
class TQuickAdd : public QFrame {
    Q_OBJECT
public:
    TQuickAdd(QWidget* parent, const TItemRegistry& registry, std::function<void(const TItemClass&)> chosen);

    // Opens at a screen position with a text already typed.
    void Open(QPoint globalPos, const QString& typed);
    // The kinds listed now, best fit first.
    const std::vector<const TItemClass*>& Listed() const { return FListed; }
    QLineEdit* Field() const { return FField; }

    // 0 (best) to 3 for a kind the text finds, -1 for one it does not.
    static int Rank(const TItemClass& kind, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListMatches(const QString& text);
    void AddChosen();

    QLineEdit* FField;
    QListWidget* FList;
    std::vector<const TItemClass*> FKinds;
    std::vector<const TItemClass*> FListed;
    std::function<void(const TItemClass&)> FChosen;
};
