#include "RegExpPanel.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

TRegExpPanel::TRegExpPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RegExpFrame1"));
    // Each box's caption as close to its box as on the platform the panel was designed for, so
    // that the three captions fit the host with the narrowest panel in a wider font as well.
    setStyleSheet(QStringLiteral("QCheckBox { spacing: 3px; }"));
    resize(DesignWidth, DesignHeight);
}

void TRegExpPanel::LayOut() {
    if (txtPattern) txtPattern->setGeometry(0, 0, width(), 21);
    // Each box at its designed place and width, or wider and further right where its caption
    // needs more room in the font it is shown in.
    int end = 0;
    const auto place = [&end](QCheckBox* box, int left, int designedWidth) {
        if (!box || box->isHidden()) return;
        left = std::max(left, end);
        const int boxWidth = std::max(designedWidth, box->sizeHint().width());
        box->setGeometry(left, 24, boxWidth, 17);
        end = left + boxWidth;
    };
    place(cbIgnoreCase, 0, 81);
    place(cbMultiLine, 88, 65);
    place(cbGlobal, 160, 54);
}

void TRegExpPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}
