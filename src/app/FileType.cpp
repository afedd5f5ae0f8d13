/*
 * Registers the program's file type for one user. RegisterFileType writes three files: the MIME
 * package, the desktop entry with the program's path put in, and mimeapps.list with the default
 * set. It then runs the tools that rebuild the desktop's databases. Functions that write nothing
 * build the texts, and TFileTypePlaces derives the paths. A file that cannot be read or written
 * raises EError and ends the registration there, while a tool that is missing or fails is passed
 * over.
 */
#include "FileType.h"

#include "xml/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

// The resources of a static library are registered by hand, once.
static void LoadFileTypeResources() {
    static bool loaded = false;
    if (loaded) return;
    // The macro must be expanded outside any namespace, so this helper cannot move into the one
    // below.
    Q_INIT_RESOURCE(strandwise);
    loaded = true;
}

// The entry and the MIME package are the installed files themselves, kept in the program.
static QString ResourceText(const QString& name) {
    LoadFileTypeResources();
    QFile file(QStringLiteral(":/filetype/") + name);
    if (!file.open(QIODevice::ReadOnly)) throw EError("Cannot read the program's own " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

namespace {

const QString MimeType = QStringLiteral("application/x-strandwise");
const QString DesktopId = QStringLiteral("strandwise.desktop");
const QString DefaultsGroup = QStringLiteral("[Default Applications]");
// The time each database tool gets; one that takes longer is stopped, as it would not answer.
constexpr int ToolTimeoutMs = 10000;

std::string Std(const QString& text) {
    return text.toUtf8().toStdString();
}

// One argument of an Exec value, in double quotes, with the four characters that are special
// there escaped.
QString QuotedExecArgument(const QString& argument) {
    QString quoted(QLatin1Char('"'));
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The escapes of a desktop entry's string values, which a reader undoes before the quoting.
QString EscapedStringValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

QString KeyOf(const QString& line) {
    return line.section(QLatin1Char('='), 0, 0).trimmed();
}

bool IsGroupHeader(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char('['));
}

void WriteTextFile(const QString& path, const QString& text) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw EError("Cannot write file \"" + Std(path) + "\": the folder \"" + Std(folder) +
                     "\" cannot be made");
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a write that fails
    // before then leaves the old file whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EError("Cannot write file \"" + Std(path) + "\": " + Std(file.errorString()));
}

QString ReadTextFile(const QString& path) {
    QFile file(path);
    // A missing file reads as empty, but one that is there and cannot be opened raises an error:
    // taken as empty, mimeapps.list would be written back with the new entry alone.
    if (!file.exists()) return QString();
    if (!file.open(QIODevice::ReadOnly))
        throw EError("Cannot read file \"" + Std(path) + "\": " + Std(file.errorString()));
    return QString::fromUtf8(file.readAll());
}

// Started without a shell; its failures are not the registration's.
void RunToolIfInstalled(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(ToolTimeoutMs)) return;
    if (process.waitForFinished(ToolTimeoutMs)) return;
    process.kill();
    // The killed process is waited for too, so that it can end before the QProcess is destroyed.
    process.waitForFinished(ToolTimeoutMs);
}

} // namespace

QString XdgFolder(const char* variable, const QString& belowHome) {
    const QString named = qEnvironmentVariable(variable);
    // An unset, empty or relative value falls back to the folder below home.
    if (QDir::isAbsolutePath(named)) return QDir::cleanPath(named);
    return QDir::homePath() + QLatin1Char('/') + belowHome;
}

TFileTypePlaces TFileTypePlaces::OfThisUser(const QString& program) {
    return TFileTypePlaces{XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")),
                           XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")), program};
}

QString TFileTypePlaces::MimePackage() const {
    return DataHome + QStringLiteral("/mime/packages/strandwise.xml");
}

QString TFileTypePlaces::DesktopEntry() const {
    return DataHome + QStringLiteral("/applications/") + DesktopId;
}

QString TFileTypePlaces::MimeApps() const {
    return ConfigHome + QStringLiteral("/mimeapps.list");
}

QString MimePackageText() {
    return ResourceText(QStringLiteral("strandwise-mime.xml"));
}

QString DesktopExecValue(const QString& program) {
    // The order is quoting, then doubling percent signs, then string escapes. For /opt/a$b the
    // quoting gives "/opt/a\$b" and the escapes make it "/opt/a\\$b"; a backslash in the path ends
    // up as four.
    QString argument = QuotedExecArgument(program);
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The field code is added last, since its percent sign must stay single.
    return EscapedStringValue(argument) + QStringLiteral(" %f");
}

QString DesktopEntryText(const QString& program) {
    // Splitting and joining on the same character keeps the other lines and a final newline as
    // they were.
    QStringList lines = ResourceText(DesktopId).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.startsWith(QStringLiteral("Exec=")))
            line = QStringLiteral("Exec=") + DesktopExecValue(program);
    return lines.join(QLatin1Char('\n'));
}

QString MimeAppsWithDefault(const QString& text) {
    const QString entry = MimeType + QLatin1Char('=') + DesktopId;
    QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype header = 0;
    while (header < lines.size() && lines[header].trimmed() != DefaultsGroup)
        ++header;
    if (header == lines.size()) {
        // Empty text gives just the group and its entry. Other text gets a final newline if it
        // lacks one, then a blank line before the group.
        QString added = text;
        if (!added.isEmpty() && !added.endsWith(QLatin1Char('\n'))) added += QLatin1Char('\n');
        if (!added.isEmpty()) added += QLatin1Char('\n');
        return added + DefaultsGroup + QLatin1Char('\n') + entry + QLatin1Char('\n');
    }
    // The search ends at the next group header, so a line with the same key in another group is
    // left alone.
    for (qsizetype i = header + 1; i < lines.size() && !IsGroupHeader(lines[i]); ++i) {
        if (KeyOf(lines[i]) == MimeType) {
            // An earlier default for the type is overwritten. A second registration finds its own
            // line here, so the entry is not doubled.
            lines[i] = entry;
            return lines.join(QLatin1Char('\n'));
        }
    }
    // Put right below the header, so that it lands inside the group whatever follows.
    lines.insert(header + 1, entry);
    return lines.join(QLatin1Char('\n'));
}

void RegisterFileType(const TFileTypePlaces& places) {
    WriteTextFile(places.MimePackage(), MimePackageText());
    WriteTextFile(places.DesktopEntry(), DesktopEntryText(places.Program));
    WriteTextFile(places.MimeApps(), MimeAppsWithDefault(ReadTextFile(places.MimeApps())));
    // The tools run after the writes, since they build their databases from what these folders
    // hold. This one takes the mime folder itself, not the packages folder inside it.
    RunToolIfInstalled(QStringLiteral("update-mime-database"), {places.DataHome + QStringLiteral("/mime")});
    RunToolIfInstalled(QStringLiteral("update-desktop-database"),
                       {places.DataHome + QStringLiteral("/applications")});
}
