#pragma once

#include <QStringList>

// What the program's arguments ask for. "/DEBUG" and "--debug" (any letter case) show the Debug
// menu; "--run-and-quit" runs the loaded structure and ends the program when the run ends; other
// arguments beginning with "-" (and empty ones) are switches that are ignored; every other
// argument is a structure file, loaded in order, the last one staying.
struct TCommandLine {
    bool Debug = false;
    bool RunAndQuit = false;
    QStringList Files;
};

TCommandLine ParseCommandLine(const QStringList& arguments);
