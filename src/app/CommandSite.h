#pragma once

#include "Icons.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QMainWindow;
class TAsker;
class TItemEditor;
class TStructure;
class TWindowHost;
class TWorkspace;

// What the window's commands work on. The window owns all of it and outlives its commands.
struct TCommandSite {
    QMainWindow& Window;
    TStructure& Structure;
    TItemEditor& Editor;
    TWorkspace& Space;
    TAsker& Asker;
    TWindowHost& Host;
};

// How an action shows in the menus. Name is its object name, by which the window finds it.
struct TActionLook {
    const char* Name;
    const char* Caption;
    const char* Hint;
    TPicture16 Picture = TPicture16::None;
    QList<QKeySequence> Keys = {};
};

QKeySequence Key(const char* text);
// The platform's keys for a standard command, then the extra keys it lacks; the first is the one shown.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey command, const QList<QKeySequence>& extra);
// An action of the window. An error its handler raises is shown under the action's caption at the
// time, without the access key and the dots.
QAction* MakeAction(const TCommandSite& site, const TActionLook& look, const std::function<void()>& handler);
// A file name as the file system spells it, from one the dialogs and the store give.
std::string LocalPath(const QString& path);
