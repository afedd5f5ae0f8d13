#pragma once

#include "CommandSite.h"
#include "ExampleFolders.h"

#include <QObject>

class QMenu;
class TFileCommands;

// File > Examples: the shipped examples, each opened from a copy of its folder in
// ~/Strandwise examples, so that the shipped one stays as it is and the files it reads lie beside
// it. The copy's folder becomes the current folder, from which the example's items take the
// relative names of their files.
class TExampleCommands : public QObject {
public:
    TExampleCommands(const TCommandSite& site, TFileCommands& files);

    // The submenu, filled again each time it opens.
    QMenu* Menu() const { return mmExamples; }
    // Copies the example (asking first when a copy is there already) and opens the copy; false when
    // nothing was opened.
    bool OpenExample(const TExample& example);

private:
    void FillMenu();
    // Whether the copy is there to open: made now, or there already and kept or replaced as the user
    // says; false when the user cancelled.
    bool PrepareCopy(const TExample& example, const QString& target);

    const TCommandSite FSite;
    TFileCommands& FFiles;
    QMenu* mmExamples;
};
