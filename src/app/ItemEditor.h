#pragma once

#include "framework/Geometry.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class TAsker;
class TBaseItem;
class TLinkPoint;
class TPortListItem;
class TStructure;
struct TItemClass;

// The one way a user's edit reaches the structure: a panel's value, adding and deleting items,
// moving and resizing them, linking and unlinking ports, adding and removing ports. Each edit is
// applied to the model at once (a value edited during a run is what the next pull reads) and is
// one step of the user's; the edits that would change the structure's shape are refused here,
// during a run, with the usual warnings. Typing into one control, and one drag of the mouse, make
// one step however many edits they bring.
class TItemEditor : public QObject {
    Q_OBJECT
public:
    TItemEditor(TStructure& structure, TAsker& asker);
    ~TItemEditor() override;

    // A value set through a control of item's panel, also during a run. Typing edits of one
    // control that follow one another join one step until the focus moves.
    void EditValue(TBaseItem& item, const QObject* control, bool typing, const std::function<void()>& apply);

    // A new item of that kind at the structure's NewItemPos; none when refused or when the kind
    // fails to be made (the error goes on to the caller).
    TBaseItem* AddItem(const TItemClass& kind);
    // One item of each kind, as one step.
    void AddItems(const std::vector<const TItemClass*>& kinds);
    // Queues items for deletion after the question (when VerifyDelete); false when refused or
    // cancelled. The items are destroyed when the window has nothing else to do.
    bool DeleteItems(const std::vector<TBaseItem*>& items, const QString& question);

    // Moves items to new places, each given with its own; the moves of one gesture are one step.
    void MoveItems(const std::vector<std::pair<TBaseItem*, TPoint>>& moves, const void* gesture);
    // Resizes an item within its limits; the resizes of one gesture are one step.
    void ResizeItem(TBaseItem& item, int width, int height, const void* gesture);
    // Drops a port onto another: links them, or unlinks the port dropped onto itself. Refused
    // without a word during a run or when the ports may not be linked; false then.
    bool Link(TLinkPoint& target, TLinkPoint& dropped);
    // The add and remove buttons of a kind with a list of ports; refused during a run.
    bool AddPort(TPortListItem& item);
    bool RemovePort(TPortListItem& item);

    // Ends the step that edits of one control or one gesture were joining.
    void EndStep();

    // Whether deleting asks first.
    bool VerifyDelete = true;
    // The steps taken so far, and what the last one was ("Typing", "Move", "Delete 3 items", ...).
    int StepCount() const { return FStepCount; }
    const QString& LastStepName() const { return FLastStepName; }

Q_SIGNALS:
    // Items were queued for deletion.
    void DeleteQueued();

private:
    // Counts a step, or joins the open one when source is the same and joining is allowed.
    void Step(const QString& name, const void* source, bool joins);
    bool Refused(const char* message) const;

    TStructure& FStructure;
    TAsker& FAsker;
    int FStepCount = 0;
    QString FLastStepName;
    const void* FOpenSource = nullptr; // the control or gesture whose edits join the last step
};
