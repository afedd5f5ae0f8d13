#include "RegExpPanel.h"

#include <QCheckBox>
#include <QLineEdit>

TRegExpPanel::TRegExpPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RegExpFrame1"));
    resize(DesignWidth, DesignHeight);
}

void TRegExpPanel::LayOut() {
    if (txtPattern) txtPattern->setGeometry(0, 0, width(), 21);
    if (cbIgnoreCase) cbIgnoreCase->setGeometry(0, 24, 81, 17);
    if (cbMultiLine) cbMultiLine->setGeometry(88, 24, 65, 17);
    if (cbGlobal) cbGlobal->setGeometry(160, 24, 54, 17);
}

void TRegExpPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}
