#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The structure files opened or saved last, most recent first, as the store keeps them: the texts
// RecentFile1 to RecentFile4.
constexpr int RecentFileCount = 4;
using TStoredRecentFiles = std::array<std::optional<QString>, RecentFileCount>;

// The stored values by number; a missing value is none, and an empty one is empty.
TStoredRecentFiles StoredRecentFiles();
// Puts a file at the front of the stored list. File names are compared exactly, as this file
// system does. A store that cannot be written keeps the list it had.
void AddRecentFile(const QString& file);
// The list with a file put at the front: the same name further down is left out, and so is
// whatever goes beyond the four.
QStringList WithRecentFile(QStringList files, const QString& file);
// The caption of the n-th entry of the File menu (1 to 4): "&n path", its number the access key,
// every "&" of the path shown as itself.
QString RecentFileCaption(int number, const QString& file);
