/*
 * Finds the shipped examples and makes the user's copies of them. FindExamples walks the search
 * folders in order and stops at the first that yields an example, so folders are not merged. A
 * subfolder counts as an example only if it holds the structure file named after it.
 * CopyExampleFolder builds the new tree under a temporary name before it touches the target.
 */
#include "ExampleFolders.h"

#include "xml/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// "log-filter" is shown as "Log filter".
QString CaptionOf(const QString& name) {
    QString caption = name;
    caption.replace(QLatin1Char('-'), QLatin1Char(' '));
    if (!caption.isEmpty()) caption[0] = caption[0].toUpper();
    return caption;
}

// Whether the program runs from the build folder it was built in.
bool RunsFromItsBuildFolder() {
    const QString build = QDir(QStringLiteral(STRANDWISE_BUILD_DIR)).canonicalPath();
    const QString program = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    // canonicalPath is empty for a folder that does not exist, and an empty build path would
    // otherwise match every absolute path. The added slash keeps /src/build from matching
    // /src/build-old.
    return !build.isEmpty() && (program == build || program.startsWith(build + QLatin1Char('/')));
}

void CopyTree(const QString& from, const QString& to) {
    // mkpath also makes missing parents and succeeds on a folder that is there already.
    if (!QDir().mkpath(to)) throw EError("Cannot make the folder \"" + to.toStdString() + "\"");
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir())
            CopyTree(entry.filePath(), target);
        else if (!QFile::copy(entry.filePath(), target))
            throw EError("Cannot copy \"" + entry.filePath().toStdString() + "\" to \"" +
                         target.toStdString() + "\"");
    }
}

} // namespace

QStringList ExampleSearchFolders() {
    QStringList folders;
    const QString named = qEnvironmentVariable("STRANDWISE_EXAMPLES");
    if (!named.isEmpty()) folders << named;
    if (RunsFromItsBuildFolder()) folders << QStringLiteral(STRANDWISE_SOURCE_DIR "/examples");
    folders << QDir::cleanPath(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/../share/strandwise/examples"));
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/strandwise/examples");
    // The first of two equal entries stays. For a program in /usr/bin the folder beside it is
    // /usr/share/strandwise/examples, which the desktop's data folders may name again.
    folders.removeDuplicates();
    return folders;
}

QList<TExample> FindExamples() {
    for (const QString& folder : ExampleSearchFolders()) {
        const QList<TExample> examples = ExamplesIn(folder);
        if (!examples.isEmpty()) return examples;
    }
    return {};
}

QList<TExample> ExamplesIn(const QString& folder) {
    QList<TExample> examples;
    const QDir root(folder);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        TExample example{name, CaptionOf(name), root.filePath(name)};
        if (QFileInfo(example.Structure()).isFile()) examples << example;
    }
    return examples;
}

QString ExampleCopyFolder(const TExample& example) {
    return QDir::homePath() + QStringLiteral("/Strandwise examples/") + example.Name;
}

// Copied beside the target first, so that a copy that fails half-way leaves the target as it was.
void CopyExampleFolder(const TExample& example, const QString& target) {
    const QString fresh = target + QStringLiteral(".new");
    // Leftovers of an earlier attempt go first, since QFile::copy does not overwrite and would
    // fail on them.
    QDir(fresh).removeRecursively();
    try {
        CopyTree(example.Folder, fresh);
    } catch (...) {
        QDir(fresh).removeRecursively();
        throw;
    }
    // The old folder goes only after the whole copy is made, but before the rename, which does not
    // replace an existing folder.
    if (QFileInfo::exists(target) && !QDir(target).removeRecursively())
        throw EError("Cannot replace the folder \"" + target.toStdString() + "\"");
    if (!QDir().rename(fresh, target))
        throw EError("Cannot make the folder \"" + target.toStdString() + "\"");
}
