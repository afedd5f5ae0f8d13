#pragma once

#include "Gestures.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class QKeyEvent;
class TBaseItem;
class TLinkPoint;
class TWorkspace;

// A link made by the keyboard: Enter or Space on a port starts it, the arrows or Tab choose among
// the ports the connection rule lets the source be dropped on (in the order of the items, each
// item's ports in order), Enter links the chosen one and Escape gives up. The chosen port has the
// focus, so a screen reader names it, and its item is scrolled into view. It lives as the
// workspace's gesture: a mouse press ends it, and so does a change of the ports of an item with a
// frame (the source's and the chosen one's have theirs). The other candidates are looked up again
// as the choice reaches them: items without frames may go or change meanwhile.
class TKeyboardLink : public TGesture {
public:
    TKeyboardLink(TWorkspace& workspace, TLinkPoint& source);
    ~TKeyboardLink() override;

    TLinkPoint& Source() const { return FSource; }
    // None when no port may take the source.
    TLinkPoint* Chosen() const { return FChosenPort; }
    // Whether any port may take the source.
    bool HasCandidates() const { return !FCandidates.empty(); }
    // Moves the choice one port on (or back), round the ends, and gives the port the focus.
    void Choose(int step);
    // A key typed while choosing; true when the link took it. Enter and Escape end the link,
    // and this object with it.
    bool KeyPressed(const QKeyEvent& event);

    void Moved(const QMouseEvent&) override {}
    void Released(const QMouseEvent&) override {}
    void Paint(QPainter& painter) const override;

private:
    // A port that may take the source, by its item and its name.
    struct TCandidate {
        const TBaseItem* Item;
        std::string LinkName;
    };
    // The candidate's port while its item is in the structure and it still may take the source.
    TLinkPoint* Resolve(const TCandidate& candidate) const;
    void Link();
    void Cancel();
    static void EndedByKeys(TWorkspace& workspace, const TLinkPoint& source);
    // The widget of a port, repainted; none when its item has no frame.
    QWidget* Repaint(const TLinkPoint* port) const;

    TWorkspace& FWorkspace;
    TLinkPoint& FSource;
    std::vector<TCandidate> FCandidates;
    int FChosen = -1;
    TLinkPoint* FChosenPort = nullptr;
    // What the end repaints: by then the ports may have gone, their widgets not yet.
    QPointer<QWidget> FSourceWidget, FChosenWidget;
};

// Whether a key starts a link on a focused port (Enter, Return or Space without Shift), and
// whether it unlinks one (Shift with Enter or Return).
bool StartsKeyboardLink(const QKeyEvent& event);
bool UnlinksByKeyboard(const QKeyEvent& event);
// A key typed on a focused port: while a link is being chosen, the choosing's; otherwise Enter or
// Space starts one and Shift+Enter unlinks the port. True when the key was taken.
bool KeyboardLinkKey(TWorkspace& workspace, TLinkPoint& port, const QKeyEvent& event);
// Tab or Shift+Tab while a link is being chosen: the next or the previous port; false otherwise.
bool KeyboardLinkTab(TWorkspace& workspace, bool next);
// Gives a port the focus, its item scrolled into view.
void FocusPort(TWorkspace& workspace, const TLinkPoint& port);
