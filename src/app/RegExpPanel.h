#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

// The pattern panel of the pattern items: the pattern's edit across the whole width and, under
// it, the option boxes (a host may hide "Global"). It is designed 235 x 42 and widens with its
// host; the panel kit makes and binds its controls.
class TRegExpPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 235;
    static constexpr int DesignHeight = 42;

    explicit TRegExpPanel(QWidget* parent);

    QLineEdit* txtPattern = nullptr;
    QCheckBox* cbIgnoreCase = nullptr;
    QCheckBox* cbMultiLine = nullptr;
    QCheckBox* cbGlobal = nullptr;

    void LayOut();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
