#pragma once

#include "document/EditHistory.h"
#include "framework/Geometry.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TAsker;
class TBaseItem;
class TLinkPoint;
class TPortListItem;
class TStructure;
struct TItemClass;

// The one way a user's edit reaches the structure: a panel's value, adding, deleting, pasting
// and duplicating items, moving and resizing them, linking and unlinking ports, adding and
// removing ports. Each edit is applied to the model at once (a value edited during a run is what
// the next pull reads) and is one step of the undo history; typing into one control, and one drag
// of the mouse, make one step however many edits they bring. The edits that would change the
// structure's shape are refused here during a run, with the usual warnings, and so are undo and
// redo.
class TItemEditor : public QObject {
    Q_OBJECT
public:
    TItemEditor(TStructure& structure, TAsker& asker);
    ~TItemEditor() override;

    // A value set through a control of item's panel, also during a run. Typing edits of one
    // control that follow one another join one step until the focus moves.
    void EditValue(TBaseItem& item, const QObject* control, bool typing, const std::function<void()>& apply);

    // A new item of that kind at a workspace point; none when refused or when the kind fails to be
    // made (the error goes on to the caller).
    TBaseItem* AddItem(const TItemClass& kind, TPoint at);
    // One item of each kind, all at one point, as one step.
    void AddItems(const std::vector<const TItemClass*>& kinds, TPoint at);
    // A new item of that kind at a workspace point, linked from the first free output of from (when
    // given) that the link rules let reach a free input of the new item: one step. When from is
    // given and no such pair is found, message says so.
    TBaseItem* QuickAdd(const TItemClass& kind, TPoint at, TBaseItem* from, std::string* message = nullptr);
    // Queues items for deletion after the question (when VerifyDelete); false when refused or
    // cancelled. The items are destroyed when the window has nothing else to do (FlushDeletes).
    bool DeleteItems(const std::vector<TBaseItem*>& items, const QString& question);
    // Destroys the queued items and ends the step that queued them.
    void FlushDeletes();

    // The items as a fragment: a structure document of them and the links among them (raises
    // "Cannot copy: ..." for a text with a NUL byte).
    std::string Fragment(const std::vector<TBaseItem*>& items);
    // Cut: the fragment of the items, which are then deleted without the question; empty when
    // refused. One step.
    std::string CutItems(const std::vector<TBaseItem*>& items);
    // Pastes a fragment (any structure document), read with the loader's rules and limits. place
    // gets the top-left corner of the fragment's items and gives the one they take. Returns the
    // pasted items and, in *message, the loader's summary; none when a run is in progress, or when
    // the loader refuses the text, with "Cannot paste: " and its reason on one line in *message. One step,
    // named name ("Paste", "Duplicate").
    std::vector<TBaseItem*> Paste(const std::string& fragment, const std::function<TPoint(TPoint)>& place,
                                  const QString& name, std::string* message);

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

    // True, after a warning (message, or the usual one), while a run is in progress: every edit of
    // the structure's shape asks this first.
    bool Refused(const char* message = nullptr) const;

    // Undo and redo of the structure's steps; refused during a run.
    bool CanUndo() const { return FHistory.CanUndo(); }
    bool CanRedo() const { return FHistory.CanRedo(); }
    QString UndoName() const { return QString::fromStdString(FHistory.UndoName()); }
    QString RedoName() const { return QString::fromStdString(FHistory.RedoName()); }
    void Undo();
    void Redo();
    // The structure as it stands is saved; a load or New forgets every step.
    void MarkSaved();
    void ClearSteps();

    // Whether deleting asks first.
    bool VerifyDelete = true;
    // The steps taken so far, and what the last one was ("Typing", "Move", "Delete 3 items", ...).
    int StepCount() const { return FStepCount; }
    const QString& LastStepName() const { return FLastStepName; }

Q_SIGNALS:
    // Items were queued for deletion.
    void DeleteQueued();
    // A step was taken, undone or redone, or the history forgotten.
    void StepsChanged();

private:
    // Counts a step, or joins the open one when source is the same and joining is allowed; the
    // history notes the touched items' states before the edit.
    void Step(const QString& name, const void* source, bool joins, const std::vector<TBaseItem*>& touched,
              bool shape);
    void QueueDeletes(const std::vector<TBaseItem*>& items);

    TStructure& FStructure;
    TAsker& FAsker;
    TEditHistory FHistory;
    int FStepCount = 0;
    QString FLastStepName;
    bool FDeletePending = false; // a delete step waits for its items to be destroyed
};
