#include "QuickAdd.h"

#include "QtText.h"
#include "framework/ItemRegistry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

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
    FList->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    layout->addWidget(FField);
    layout->addWidget(FList);
    resize(240, 220);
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
    ListMatches(typed);
    FField->setFocus();
}

void TQuickAdd::ListMatches(const QString& text) {
    FListed.clear();
    FList->clear();
    for (const TItemClass* kind : FKinds) {
        const bool matches = ToQ(kind->Caption).contains(text, Qt::CaseInsensitive) ||
                             ToQ(kind->Name).contains(text, Qt::CaseInsensitive) ||
                             ToQ(kind->Description).contains(text, Qt::CaseInsensitive);
        if (!matches) continue;
        FListed.push_back(kind);
        FList->addItem(ToQ(kind->Caption));
    }
    if (FList->count() > 0) FList->setCurrentRow(0);
}

void TQuickAdd::AddChosen() {
    const int row = FList->currentRow();
    if (row < 0 || row >= static_cast<int>(FListed.size())) return;
    const TItemClass* kind = FListed[static_cast<size_t>(row)];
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
        if (row >= 0 && row < FList->count()) FList->setCurrentRow(row);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: AddChosen(); return true;
    case Qt::Key_Escape: close(); return true;
    default: return false;
    }
}
