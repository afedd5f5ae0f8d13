#pragma once

#include <QWidget>

class TWorkspace;

// The widget under the items: the workspace paints on it (cords, outlines, what a gesture
// draws), and a press on it starts the workspace's gestures.
class TWorkspaceCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TWorkspaceCanvas(TWorkspace& workspace) : FWorkspace(workspace) {
        // A click on the empty workspace takes the focus, so that its keys are the workspace's.
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    // A tool tip over a cord tells what passed along its link in the last run.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TWorkspace& FWorkspace;
};
