#include "KeyboardLink.h"

#include "ItemEditor.h"
#include "ItemFrame.h"
#include "LinkPointWidget.h"
#include "Workspace.h"
#include "framework/Structure.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool WithShift(const QKeyEvent& event) {
    return event.modifiers() & Qt::ShiftModifier;
}

// The ports source may be dropped on, the next item's first: a user choosing from an item goes
// on to the ones after it, and comes round to those before.
std::vector<TLinkPoint*> CandidatesOf(const TStructure& structure, TLinkPoint& source) {
    std::vector<TLinkPoint*> ports;
    const auto& items = structure.Items;
    const auto own = std::find(items.begin(), items.end(), source.Owner());
    const size_t start = own == items.end() ? 0 : size_t(own - items.begin()) + 1;
    for (size_t i = 0; i < items.size(); ++i)
        for (const auto& port : items[(start + i) % items.size()]->Ports())
            if (port.get() != &source && port->AcceptsDrop(&source)) ports.push_back(port.get());
    return ports;
}

} // namespace

bool StartsKeyboardLink(const QKeyEvent& event) {
    return (IsEnter(event) || event.key() == Qt::Key_Space) && !WithShift(event);
}

bool UnlinksByKeyboard(const QKeyEvent& event) {
    return IsEnter(event) && WithShift(event);
}

TKeyboardLink::TKeyboardLink(TWorkspace& workspace, TLinkPoint& source)
    : FWorkspace(workspace), FSource(source), FSourceWidget(Repaint(&source)) {
    for (TLinkPoint* port : CandidatesOf(workspace.Structure(), source))
        FCandidates.push_back(TCandidate{port->Owner(), port->LinkName});
}

// A change of ports ends the link, and the ports it points to may have gone already.
TKeyboardLink::~TKeyboardLink() {
    for (QWidget* widget : {FSourceWidget.data(), FChosenWidget.data()})
        if (widget) widget->update();
    FWorkspace.Canvas()->update();
}

TLinkPoint* TKeyboardLink::Resolve(const TCandidate& candidate) const {
    const auto& items = FWorkspace.Structure().Items;
    if (std::find(items.begin(), items.end(), candidate.Item) == items.end()) return nullptr;
    TLinkPoint* port = candidate.Item->FindPort(candidate.LinkName);
    return port && port != &FSource && port->AcceptsDrop(&FSource) ? port : nullptr;
}

// Candidates that have gone since the start are passed over.
void TKeyboardLink::Choose(int step) {
    const int count = int(FCandidates.size());
    TLinkPoint* before = FChosenPort;
    TLinkPoint* found = nullptr;
    int index = FChosen;
    for (int tried = 0; tried < count && !found; ++tried) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : ((index + step) % count + count) % count;
        found = Resolve(FCandidates[size_t(index)]);
    }
    if (!found) return;
    FChosen = index;
    FChosenPort = found;
    Repaint(before);
    FocusPort(FWorkspace, *found);
    FChosenWidget = Repaint(found);
    FWorkspace.Canvas()->update();
}

bool TKeyboardLink::KeyPressed(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: Choose(1); return true;
    case Qt::Key_Left:
    case Qt::Key_Up: Choose(-1); return true;
    case Qt::Key_Escape: Cancel(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: Link(); return true;
    default: return false;
    }
}

// The gesture ends before the link is made: making it may rebuild the ports this one points to.
void TKeyboardLink::Link() {
    TLinkPoint* target = Chosen();
    TLinkPoint& source = FSource;
    TWorkspace& workspace = FWorkspace;
    workspace.EndGesture(); // deletes this
    if (target) workspace.Editor().Link(*target, source);
    EndedByKeys(workspace, source);
}

void TKeyboardLink::Cancel() {
    TLinkPoint& source = FSource;
    TWorkspace& workspace = FWorkspace;
    workspace.EndGesture(); // deletes this
    EndedByKeys(workspace, source);
}

// The keys' hint goes with the link it was for, and the focus back to where the link began.
void TKeyboardLink::EndedByKeys(TWorkspace& workspace, const TLinkPoint& source) {
    Q_EMIT workspace.StatusMessage(QString());
    FocusPort(workspace, source);
}

QWidget* TKeyboardLink::Repaint(const TLinkPoint* port) const {
    TItemFrame* frame = port ? FWorkspace.FrameOf(port->Owner()) : nullptr;
    TLinkPointWidget* widget = frame ? frame->PortWidget(*port) : nullptr;
    if (widget) widget->update();
    return widget;
}

void TKeyboardLink::Paint(QPainter& painter) const {
    const TLinkPoint* chosen = Chosen();
    if (!chosen) return;
    painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
    painter.drawLine(FWorkspace.PortCentre(FSource), FWorkspace.PortCentre(*chosen));
}

void FocusPort(TWorkspace& workspace, const TLinkPoint& port) {
    workspace.ScrollIntoView(*port.Owner());
    if (TItemFrame* frame = workspace.FrameOf(port.Owner()))
        if (TLinkPointWidget* widget = frame->PortWidget(port)) widget->setFocus(Qt::OtherFocusReason);
}

bool KeyboardLinkKey(TWorkspace& workspace, TLinkPoint& port, const QKeyEvent& event) {
    if (auto* link = dynamic_cast<TKeyboardLink*>(workspace.Gesture())) return link->KeyPressed(event);
    const bool unlinks = UnlinksByKeyboard(event);
    if (!unlinks && !StartsKeyboardLink(event)) return false;
    // No pointer shows the refusal here, as it does for a drag: the warning says why.
    if (workspace.Editor().Refused()) return true;
    if (unlinks) {
        if (port.IsLinked()) workspace.Editor().Link(port, port);
        return true;
    }
    auto link = std::make_unique<TKeyboardLink>(workspace, port);
    if (!link->HasCandidates()) {
        Q_EMIT workspace.StatusMessage(
            QStringLiteral("No port may be linked to %1").arg(PortAccessibleName(port)));
        return true;
    }
    TKeyboardLink& started = *link;
    workspace.StartGesture(std::move(link));
    Q_EMIT workspace.StatusMessage(
        QStringLiteral("Linking %1: the arrow keys or Tab choose the port, Enter links, Escape cancels")
            .arg(PortAccessibleName(port)));
    started.Choose(1);
    return true;
}

bool KeyboardLinkTab(TWorkspace& workspace, bool next) {
    auto* link = dynamic_cast<TKeyboardLink*>(workspace.Gesture());
    if (!link) return false;
    link->Choose(next ? 1 : -1);
    return true;
}
