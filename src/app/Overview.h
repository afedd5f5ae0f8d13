#pragma once

#include "framework/Structure.h"

#include <QDockWidget>
#include <QTimer>
#include <QWidget>

#include <functional>

class TOverviewMap;
class TWorkspace;

// The whole workspace drawn small (see PaintOverview), with the part in view framed; a click or a
// drag in it brings that spot to the middle of the view. It follows the structure through its
// observer, repainting at most every 50 ms however many changes come (a run, a load of tens of
// thousands of items), and the workspace's scrolling and size at once. While hidden it draws
// nothing.
class TOverview : public QWidget, public TStructureObserver {
    Q_OBJECT
public:
    TOverview(TStructure& structure, TWorkspace& workspace, QWidget* parent);
    ~TOverview() override;

    QSize sizeHint() const override { return QSize(240, 170); }
    // Where the workspace lies in this widget now.
    TOverviewMap Map() const;
    // Whether a repaint for changes of the structure is due.
    bool RepaintDue() const { return FRepaintTimer.isActive(); }

    void ItemAdded(TBaseItem&) override { ScheduleRepaint(); }
    void ItemRemoving(TBaseItem&) override { ScheduleRepaint(); }
    void LinkMade(TLinkPoint&, TLinkPoint&) override { ScheduleRepaint(); }
    void LinkDropped(TLinkPoint&, TLinkPoint*) override { ScheduleRepaint(); }
    void ItemChanged(TBaseItem& item, TItemAspects aspects) override;
    void SelectionChanged(const std::vector<TBaseItem*>&) override { ScheduleRepaint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScheduleRepaint();
    void CentreOn(QPointF overviewPos);

    TStructure& FStructure;
    TWorkspace& FWorkspace;
    QTimer FRepaintTimer;
};

// The overview's dockable panel. Its close button tells OnClosed, so the View menu's switch and
// the stored setting follow it; hiding with the window does not.
class TOverviewDock : public QDockWidget {
    Q_OBJECT
public:
    TOverviewDock(TStructure& structure, TWorkspace& workspace, QWidget* parent);
    TOverview& Overview() const { return *FOverview; }
    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TOverview* FOverview;
};
