#pragma once

#include "framework/ReadProgress.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// The status bar's view of the reading item that covers the most bytes: for a file, a bar with
// the figure inside; for a stream, whose end nobody knows, the figure alone. Hidden while no run
// reads.
class TReadProgressView : public QWidget {
    Q_OBJECT
public:
    explicit TReadProgressView(QWidget* parent);

    // label names the item, in the tool tip.
    void ShowFigure(const QString& label, const TReadFigure& figure);
    void Clear();

    QProgressBar* Bar() const { return FBar; }
    QLabel* Text() const { return FText; }

private:
    QProgressBar* FBar;
    QLabel* FText;
};
