#pragma once

#include <QString>
#include <QStringList>

// Where one user's registration of the structure file type goes, by the freedesktop rules: the
// MIME package and the desktop entry under the data folder, the default application in the
// configuration folder's mimeapps.list.
struct TFileTypePlaces {
    QString DataHome;   // $XDG_DATA_HOME, or ~/.local/share
    QString ConfigHome; // $XDG_CONFIG_HOME, or ~/.config
    QString Program;    // the full path of the program that opens the files

    // This user's folders, from the environment as it is now.
    static TFileTypePlaces OfThisUser(const QString& program);
    QString MimePackage() const;
    QString DesktopEntry() const;
    QString MimeApps() const;
};

// A folder of the user's that an XDG variable names, when it names an absolute path; otherwise the
// folder below the home folder that the rules give in its place.
QString XdgFolder(const char* variable, const QString& belowHome);

// Makes double-clicking a .stw file open it in the program: writes the MIME package, the desktop
// entry and the default application, then refreshes the MIME and desktop databases where their
// tools are installed. Throws EError naming the file that could not be written; what was written
// before it stays.
void RegisterFileType(const TFileTypePlaces& places);

// The texts it writes.
QString MimePackageText();
// The installed desktop entry, starting the program at its full path with the file opened.
QString DesktopEntryText(const QString& program);
// A desktop entry's Exec value that starts program with the file opened: the path quoted and
// escaped by the Desktop Entry rules, followed by %f.
QString DesktopExecValue(const QString& program);
// A mimeapps.list text with the program as the structure type's default application; every other
// line stays as it was.
QString MimeAppsWithDefault(const QString& text);
