#pragma once

#include <QWidget>

class TWorkspace;

// The widget under the items: it paints the cords, the frames' outlines, the selection rectangle
// and the rubber line of a port drag, and hands its mouse events to the workspace.
class TWorkspaceCanvas : public QWidget {
public:
    explicit TWorkspaceCanvas(TWorkspace& workspace) : FWorkspace(workspace) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TWorkspace& FWorkspace;
};
