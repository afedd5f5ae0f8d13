/*
 * Keeps a short list of file names in the settings store, one numbered value each. Adding a name
 * reads the stored values, reorders them in memory and writes them back.
 */
#include "RecentFiles.h"

#include "Settings.h"

#include <QSettings>

#include <exception>
#include <memory>

namespace {

QString RecentFileName(int number) {
    return QStringLiteral("RecentFile%1").arg(number);
}

} // namespace

TStoredRecentFiles StoredRecentFiles() {
    TStoredRecentFiles files;
    const std::unique_ptr<QSettings> store = OpenSettingsStore();
    for (int n = 1; n <= RecentFileCount; ++n)
        if (store->contains(RecentFileName(n))) files[n - 1] = store->value(RecentFileName(n)).toString();
    return files;
}

QStringList WithRecentFile(QStringList files, const QString& file) {
    // Removing before prepending keeps names unique: A, B, C, D with C added gives C, A, B, D;
    // with E added, E, A, B, C.
    files.removeOne(file);
    files.prepend(file);
    while (files.size() > RecentFileCount)
        files.removeLast();
    return files;
}

void AddRecentFile(const QString& file) {
    QStringList files;
    // Missing numbers are skipped, so the rewritten list is numbered from 1 without gaps.
    for (const auto& stored : StoredRecentFiles())
        if (stored) files << *stored;
    files = WithRecentFile(files, file);
    TStoredValues values;
    for (int n = 1; n <= files.size(); ++n)
        values.emplace_back(RecentFileName(n), files[n - 1]);
    try {
        WriteSettingsStore(values);
    } catch (const std::exception&) {
        // The list is a convenience: a file opens or saves all the same.
    }
}

QString RecentFileCaption(int number, const QString& file) {
    QString shown = file;
    // Doubled before the caption is put together, so that the access key's own "&" stays single.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(QString::number(number), shown);
}
