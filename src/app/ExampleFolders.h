#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One shipped example: a folder NAME holding NAME.stw, the files it reads and the output it gives.
struct TExample {
    QString Name;    // the folder's name, "log-filter"
    QString Caption; // as the menu shows it, "Log filter"
    QString Folder;  // where it is shipped
    QString Structure() const { return Folder + QLatin1Char('/') + Name + QStringLiteral(".stw"); }
};

// Where the examples are looked for, in this order: the folder STRANDWISE_EXAMPLES names; the
// source tree's examples/ when the program runs from the build folder it was built in; the
// examples installed beside the program (PREFIX/share/strandwise/examples for PREFIX/bin); and
// strandwise/examples in each of the desktop's data folders ($XDG_DATA_HOME, then $XDG_DATA_DIRS:
// /usr/local/share, /usr/share).
QStringList ExampleSearchFolders();
// The examples of the first of those folders that holds any, by name; none when none does.
QList<TExample> FindExamples();
// The examples of one folder, by name.
QList<TExample> ExamplesIn(const QString& folder);
// Where a user's copy of an example goes: ~/Strandwise examples/NAME.
QString ExampleCopyFolder(const TExample& example);
// Copies the example's folder to target, whole, replacing what target held; raises EError naming
// what could not be copied, leaving target as it was.
void CopyExampleFolder(const TExample& example, const QString& target);
