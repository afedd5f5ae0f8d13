/*
 * A popup that filters the registry's kinds while the user types and hands the chosen one to a
 * callback. Every change of the field's text goes to ListMatches, which ranks all kinds and fills
 * the visible list and FListed side by side, so a row number in one is an index into the other.
 * Keys reach the field first, where the event filter takes the ones that steer the list. Enter and
 * an activated list entry both end in AddChosen.
 */
#include "QuickAdd.h"

#include "QtText.h"
#include "framework/ItemRegistry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

TQuickAdd::TQuickAdd(QWidget* parent, const TItemRegistry& registry,
                     std::function<void(const TItemClass&)> chosen)
    : QFrame(parent, Qt::Popup), FField(new QLineEdit(this)), FList(new QListWidget(this)),
      FChosen(std::move(chosen)) {
    setObjectName(QStringLiteral("QuickAdd"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    FField->setObjectName(QStringLiteral("txtQuickAdd"));
    FField->setAccessibleName(QStringLiteral("Kind to add"));
    FField->setPlaceholderText(QStringLiteral("Kind to add"));
    FList->setObjectName(QStringLiteral("lstQuickAdd"));
    FList->setAccessibleName(QStringLiteral("Kinds"));
    // Clicking the list must not take the focus from the field, whose event filter handles the
    // arrow keys, Enter and Escape.
    FList->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    layout->addWidget(FField);
    layout->addWidget(FList);
    resize(240, 220);
    // Only addresses are kept, so the registry's kinds must stay in place as long as this popup
    // lives.
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : registry.Category(category))
            FKinds.push_back(&kind);
    FField->installEventFilter(this);
    connect(FField, &QLineEdit::textChanged, this, [this](const QString& text) { ListMatches(text); });
    connect(FList, &QListWidget::itemActivated, this, [this] { AddChosen(); });
}

void TQuickAdd::Open(QPoint globalPos, const QString& typed) {
    move(globalPos);
    show();
    FField->setText(typed);
    // Needed besides setText, which emits no textChanged when the field already holds the same
    // text.
    ListMatches(typed);
    FField->setFocus();
}

// How well a kind fits the typed text: a caption or name equal to it, one that starts with it, one
// that holds it, a description that holds it; -1 when nothing holds it.
int TQuickAdd::Rank(const TItemClass& kind, const QString& text) {
    const QString caption = ToQ(kind.Caption);
    const QString name = ToQ(kind.Name);
    if (caption.compare(text, Qt::CaseInsensitive) == 0 || name.compare(text, Qt::CaseInsensitive) == 0)
        return 0;
    // For "re", a caption "Replace" ranks 1 and "Text reader" 2. An empty text starts every
    // caption, so an empty field lists the kinds in registry order.
    if (caption.startsWith(text, Qt::CaseInsensitive) || name.startsWith(text, Qt::CaseInsensitive)) return 1;
    if (caption.contains(text, Qt::CaseInsensitive) || name.contains(text, Qt::CaseInsensitive)) return 2;
    if (ToQ(kind.Description).contains(text, Qt::CaseInsensitive)) return 3;
    return -1;
}

void TQuickAdd::ListMatches(const QString& text) {
    FListed.clear();
    FList->clear();
    std::vector<std::pair<int, const TItemClass*>> ranked;
    for (const TItemClass* kind : FKinds) {
        const int rank = Rank(*kind, text);
        if (rank >= 0) ranked.emplace_back(rank, kind);
    }
    // Best fit first; kinds that fit alike keep the registry's order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, kind] : ranked) {
        FListed.push_back(kind);
        FList->addItem(ToQ(kind->Caption));
    }
    // The best fit is preselected, so Enter adds it without any arrow key.
    if (FList->count() > 0) FList->setCurrentRow(0);
}

void TQuickAdd::AddChosen() {
    const int row = FList->currentRow();
    // With no match the current row is -1: Enter then does nothing and the popup stays open.
    if (row < 0 || row >= static_cast<int>(FListed.size())) return;
    const TItemClass* kind = FListed[static_cast<size_t>(row)];
    // The popup closes before the callback runs; kind points into the registry, not into the list.
    close();
    FChosen(*kind);
}

// The field keeps the focus; the arrow keys move through the list, Enter adds, Escape closes.
bool TQuickAdd::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FField || event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int step = key->key() == Qt::Key_Down ? 1 : -1;
        const int row = FList->currentRow() + step;
        // A step past either end is ignored, so the selection does not wrap round.
        if (row >= 0 && row < FList->count()) FList->setCurrentRow(row);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: AddChosen(); return true;
    case Qt::Key_Escape: close(); return true;
    default: return false;
    }
}
