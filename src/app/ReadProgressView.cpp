/*
 * Shows one reading figure either as a filled bar with text or as a bare label, depending on
 * whether the total size is known. The view starts hidden; each ShowFigure call updates and shows
 * it, and Clear hides it again.
 */
#include "ReadProgressView.h"

#include "QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

// The bar's steps: a tenth of a percent.
constexpr int Steps = 1000;

} // namespace

TReadProgressView::TReadProgressView(QWidget* parent) : QWidget(parent) {
    FBar = new QProgressBar(this);
    FBar->setObjectName(QStringLiteral("ReadProgressBar"));
    FBar->setRange(0, Steps);
    FText = new QLabel(this);
    FText->setObjectName(QStringLiteral("ReadProgressText"));
    FText->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FBar);
    layout->addWidget(FText);
    // Wide enough for a large file's figure with minutes left.
    const int width = fontMetrics().horizontalAdvance(
                          QStringLiteral("0000 MiB of 0000 MiB (00%), 0000 MiB/s, 00 min 00 s left")) +
                      24;
    FBar->setMinimumWidth(width);
    FText->setMinimumWidth(width);
    hide();
}

void TReadProgressView::ShowFigure(const QString& label, const TReadFigure& figure) {
    const QString text = ToQ(ReadFigureText(figure));
    const bool sized = figure.Progress.Sized;
    // Exactly one of the two is visible, chosen anew at every call, so the view can pass from a
    // sized reading to an unsized one.
    FBar->setVisible(sized);
    FText->setVisible(!sized);
    if (sized) {
        // The fraction is cut, not rounded: 0.4567 becomes step 456 of 1000.
        FBar->setValue(static_cast<int>(figure.Fraction * Steps));
        FBar->setFormat(text);
    } else {
        FText->setText(text);
    }
    setToolTip(label);
    show();
}

void TReadProgressView::Clear() {
    hide();
}
