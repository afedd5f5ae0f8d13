#include "frames/CountFrame.h"

#include "QtText.h"

#include <QLabel>

TCountFrame::TCountFrame(TCountItem& item, TWorkspace& workspace)
    : TItemFrame(item, workspace), FCount(item) {
    // The total is what a run brought, not a setting: it is shown, never edited.
    txtTotal = Place(new QLabel(this), TRect{8, 32, 121, 25}, akLeft | akTop);
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
    txtTotal->setAlignment(Qt::AlignCenter);
    txtTotal->setTextFormat(Qt::PlainText);
    txtTotal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtTotal->setForegroundRole(QPalette::ButtonText);
    QFont large = txtTotal->font();
    large.setPixelSize(19);
    large.setBold(true);
    txtTotal->setFont(large);
}

void TCountFrame::ShowModel() {
    const QString total = ToQ(FCount.TotalText());
    if (txtTotal->text() != total) txtTotal->setText(total);
    // A screen reader hears the figure with the name.
    const QString name = total.isEmpty() ? QStringLiteral("Total") : QStringLiteral("Total: ") + total;
    if (txtTotal->accessibleName() != name) txtTotal->setAccessibleName(name);
    const QString hint = ToDisplayText(FCount.HintText());
    if (txtTotal->toolTip() != hint) txtTotal->setToolTip(hint);
}
