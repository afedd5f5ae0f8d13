#pragma once

#include <QStringList>

// What the program's arguments ask for. "--help" and "--version" are answered on standard output
// without a window; "/DEBUG" and "--debug" (any letter case) show the Debug menu;
// "--run-and-quit" runs the loaded structure and ends the program when the run ends; other
// arguments beginning with "-" (and empty ones) are switches that are ignored; every other
// argument is a structure file, loaded in order, the last one staying.
struct TCommandLine {
    bool Help = false;
    bool Version = false;
    bool Debug = false;
    bool RunAndQuit = false;
    QStringList Files;
};

TCommandLine ParseCommandLine(const QStringList& arguments);

// The text of --help and of --version.
extern const char WindowUsage[];
extern const char WindowVersion[];
