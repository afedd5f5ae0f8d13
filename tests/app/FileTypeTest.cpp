// The registration of the structure file type, under a home folder of each test's own: the three
// files it writes, a mimeapps.list that keeps its other lines, and a desktop entry whose program
// path comes back whole however awkward it is, read as a launcher reads it.
#include "FileType.h"
#include "AppTestSupport.h"
#include "SettingsWin.h"
#include "TempFolder.h"
#include "TestNames.h"
#include "xml/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <optional>
#include <vector>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A file that cannot be opened reads as a null string, so a missing file fails the comparison or
// search made on its text instead of stopping the test here.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into a folder for as long as it lives.
class TScopedHome {
public:
    // The three folders are named but not made. Their names, home, data and config, are the
    // prefixes the tests use when they put or look for files under the same folder.
    explicit TScopedHome(const QString& folder) {
        Set("HOME", folder + QStringLiteral("/home"));
        Set("XDG_DATA_HOME", folder + QStringLiteral("/data"));
        Set("XDG_CONFIG_HOME", folder + QStringLiteral("/config"));
    }
    // A variable that was unset before is removed again, not left empty. The records are restored
    // from first to last, so a name must be held once: a second record of it would hold the
    // temporary value and win.
    ~TScopedHome() {
        for (const auto& [name, value] : FHeld) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    // A copy would restore the environment a second time, at a moment of its own.
    TScopedHome(const TScopedHome&) = delete;
    TScopedHome& operator=(const TScopedHome&) = delete;

private:
    // Saves the old value before overwriting it. The name is kept as a pointer, so it must outlive
    // the object, as a string literal does.
    void Set(const char* name, const QString& value) {
        FHeld.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                                 : std::nullopt);
        qputenv(name, QFile::encodeName(value));
    }
    // The old values in the order they were set; nullopt means the variable was unset, which
    // differs from set but empty.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> FHeld;
};

// The arguments a launcher starts from an Exec value and a file, by the Desktop Entry rules: the
// string escapes undone first, then the arguments split and unquoted, then the field codes
// expanded.
QString Unescaped(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as text.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar c = value[++i];
        text += c == QLatin1Char('s')   ? QChar(QLatin1Char(' '))
                : c == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                : c == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                : c == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                        : c;
    }
    return text;
}

// Blanks split only outside quotes, and quotes may open in the middle of an argument: a"b c"d is
// the one argument ab cd. Outside quotes a backslash is an ordinary character. An unclosed quote
// runs to the end, and what was collected still counts as an argument.
QStringList SplitArguments(const QString& command) {
    // Inside quotes a backslash escapes these four characters; before another one it stays in the
    // text.
    const QString escapable = QStringLiteral("\"`$\\");
    QStringList arguments;
    QString current;
    // inArgument is kept apart from the text collected, so that a pair of quotes with nothing
    // between them still gives an empty argument, while several blanks in a row give none.
    bool inArgument = false, quoted = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < command.size() && escapable.contains(command[i + 1]))
                current += command[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char(' ')) {
            if (inArgument) arguments << current;
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == QLatin1Char('"'))
                quoted = true;
            else
                current += c;
        }
    }
    // The last argument has no blank after it to end it.
    if (inArgument) arguments << current;
    return arguments;
}

// The file is put in only where the whole argument is %f, and it is returned unread, so a "%f" in
// the file's own name stays. Elsewhere "%%" becomes "%": 100%%/%%f gives 100%/%f. Other codes are
// left as they stand.
QString ExpandFieldCodes(const QString& argument, const QString& file) {
    if (argument == QStringLiteral("%f")) return file;
    QString expanded;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        expanded += argument[i];
        if (argument[i] == QLatin1Char('%') && i + 1 < argument.size() && argument[i + 1] == QLatin1Char('%'))
            ++i;
    }
    return expanded;
}

// The order matters: the file goes in after the split, so blanks and quotes in its name cannot
// break it into several arguments.
QStringList LaunchArguments(const QString& exec, const QString& file) {
    QStringList arguments;
    for (const QString& argument : SplitArguments(Unescaped(exec)))
        arguments << ExpandFieldCodes(argument, file);
    return arguments;
}

// Gives the first Exec line's value, still escaped, or a null string when there is none. The 5 is
// the length of "Exec=".
QString ExecOf(const QString& entry) {
    for (const QString& line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Exec="))) return line.mid(5);
    return QString();
}

// --- the desktop entry's command -------------------------------------------------------------

struct TProgramCase {
    std::string Name;
    QString Program;
};

// Each case is a program path that has to survive the way into the entry and out again.
class ExecRoundTripTest : public ::testing::TestWithParam<TProgramCase> {};

TEST_P(ExecRoundTripTest, GivesTheProgramAndTheFileBackWhole) {
    const QString program = GetParam().Program;
    // The file's name is awkward too: its blanks, dollar, quotes and "%f" must reach the program
    // untouched.
    const QString file = QStringLiteral("/home/user/my structures/a $b %f \"c\".stw");
    const QString exec = ExecOf(DesktopEntryText(program));
    EXPECT_EQ(exec, DesktopExecValue(program));
    // Comparing the whole list also catches a path split in two or an argument too many. The
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(LaunchArguments(exec, file), (QStringList{program, file})) << exec.toStdString();
}

// Each case aims at one layer of the escaping. In "percents" the path itself holds "%f", which
// must not turn into the file. In "backslashes" it holds a real backslash before "s" and "n",
// which would come back as a blank and a line feed if the string escape were left out.
INSTANTIATE_TEST_SUITE_P(
    FileType, ExecRoundTripTest,
    ::testing::Values(TProgramCase{"plain", QStringLiteral("/usr/bin/strandwise")},
                      TProgramCase{"blanks", QStringLiteral("/opt/my apps/strand wise")},
                      TProgramCase{"quotes", QStringLiteral("/tmp/it's \"quoted\"/strandwise")},
                      TProgramCase{"dollars", QStringLiteral("/tmp/$HOME/${x}/strandwise")},
                      TProgramCase{"percents", QStringLiteral("/tmp/100%/%f %%/strandwise")},
                      TProgramCase{"backslashes", QStringLiteral("/tmp/back\\slash\\\\/\\s\\n/strandwise")},
                      TProgramCase{"shell characters", QStringLiteral("/tmp/`id`;&|<>*?#()~/strandwise")},
                      TProgramCase{"a tab", QStringLiteral("/tmp/tab\there/strandwise")},
                      TProgramCase{"all at once", QStringLiteral("/tmp/a b\"c'd$e%f\\g`h/strandwise")}),
    TNamedCase());

// Pins the exact text, which the round trip alone would not: quotes stand even around a path that
// needs none, and %f stands outside them.
TEST(FileType, TheProgramPathIsQuotedAndEscaped) {
    EXPECT_EQ(DesktopExecValue(QStringLiteral("/usr/bin/strandwise")).toStdString(),
              "\"/usr/bin/strandwise\" %f");
    // Two layers add up. Quoting puts a backslash before the dollar, the backslash and the quote
    // and doubles the percent sign; the string escape then doubles each backslash. So the path's
    // single backslash ends as four, and the dollar and the quote have two before them.
    EXPECT_EQ(DesktopExecValue(QStringLiteral("/a b/$x\\y\"%")).toStdString(),
              "\"/a b/\\\\$x\\\\\\\\y\\\\\"%%\" %f");
}

// --- mimeapps.list ---------------------------------------------------------------------------

struct TMimeAppsCase {
    std::string Name;
    QString Before, After;
};

class MimeAppsTest : public ::testing::TestWithParam<TMimeAppsCase> {};

TEST_P(MimeAppsTest, TheDefaultIsSetAndEveryOtherLineStays) {
    EXPECT_EQ(MimeAppsWithDefault(GetParam().Before).toStdString(), GetParam().After.toStdString());
}

// The line expected in the default group: no blanks around the equals sign and no semicolon at the
// end, whatever form an old line had.
const QString Entry = QStringLiteral("application/x-strandwise=strandwise.desktop");

// Without the group, it is appended after a blank line, and a missing last line end is added
// first. With the group, the line goes right below its header. An old default of the type is
// replaced where it stands, even when written with blanks around the equals sign, while the same
// type under Added Associations is left alone.
INSTANTIATE_TEST_SUITE_P(
    FileType, MimeAppsTest,
    ::testing::Values(
        TMimeAppsCase{"no file", QString(),
                      QStringLiteral("[Default Applications]\n") + Entry + QStringLiteral("\n")},
        TMimeAppsCase{
            "another group only", QStringLiteral("[Added Associations]\ntext/plain=ed.desktop;\n"),
            QStringLiteral("[Added Associations]\ntext/plain=ed.desktop;\n\n[Default Applications]\n") +
                Entry + QStringLiteral("\n")},
        TMimeAppsCase{
            "no line end at the end", QStringLiteral("# mine\n[Added Associations]\na/b=c.desktop"),
            QStringLiteral("# mine\n[Added Associations]\na/b=c.desktop\n\n[Default Applications]\n") +
                Entry + QStringLiteral("\n")},
        TMimeAppsCase{
            "the group with other defaults",
            QStringLiteral(
                "[Default Applications]\ntext/plain=ed.desktop\n\n[Removed Associations]\nx/y=z;\n"),
            QStringLiteral("[Default Applications]\n") + Entry +
                QStringLiteral("\ntext/plain=ed.desktop\n\n[Removed Associations]\nx/y=z;\n")},
        TMimeAppsCase{
            "an old default of the type",
            QStringLiteral("# keep\n[Default Applications]\ntext/plain=ed.desktop\napplication/x-strandwise "
                           "= old.desktop\n[Added Associations]\napplication/x-strandwise=old.desktop;\n"),
            QStringLiteral("# keep\n[Default Applications]\ntext/plain=ed.desktop\n") + Entry +
                QStringLiteral("\n[Added Associations]\napplication/x-strandwise=old.desktop;\n")}),
    TNamedCase());

// --- writing the files -----------------------------------------------------------------------

class FileTypeTest : public ::testing::Test {
protected:
    // The program path is just a name here; no such file is made.
    FileTypeTest()
        : Home(Q(Folder.Path())), Places(TFileTypePlaces::OfThisUser(Q(Folder.File("bin/strandwise")))) {}
    // A file of the test's folder, in a folder made for it when missing.
    void Put(const std::string& name, const char* text) {
        // mkpath makes the missing parents too and succeeds when the folder is already there.
        QDir().mkpath(QFileInfo(Q(Folder.File(name))).absolutePath());
        Folder.Write(name, text);
    }

    // The order of these members matters. Home needs the path of Folder, and Places must be built
    // after Home has changed the environment, or it would point at the real user's folders.
    // Destruction runs backwards, so the environment is restored before Folder goes.
    TTempFolder Folder;
    TScopedHome Home;
    TFileTypePlaces Places;
};

TEST_F(FileTypeTest, ThePlacesFollowTheXdgFolders) {
    EXPECT_EQ(Places.MimePackage(), Q(Folder.File("data/mime/packages/strandwise.xml")));
    EXPECT_EQ(Places.DesktopEntry(), Q(Folder.File("data/applications/strandwise.desktop")));
    EXPECT_EQ(Places.MimeApps(), Q(Folder.File("config/mimeapps.list")));
    // With the data variable unset and the config one relative, both fall back to folders under
    // HOME. Home holds the earlier values of both, so these changes are undone with it.
    qunsetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", "relative/config");
    const TFileTypePlaces inHome = TFileTypePlaces::OfThisUser(QStringLiteral("/usr/bin/strandwise"));
    EXPECT_EQ(inHome.DataHome, Q(Folder.File("home/.local/share")));
    EXPECT_EQ(inHome.ConfigHome, Q(Folder.File("home/.config")));
}

TEST_F(FileTypeTest, WritesTheMimePackageTheDesktopEntryAndTheDefault) {
    // The list already has another group, so the registration has to add to it and not replace the
    // file.
    Put("config/mimeapps.list", "[Added Associations]\ntext/plain=ed.desktop;\n");
    RegisterFileType(Places);

    const QString mime = ReadText(Places.MimePackage());
    EXPECT_TRUE(mime.contains(QStringLiteral("<mime-type type=\"application/x-strandwise\">")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.stw\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<comment>Strandwise Structure</comment>")));

    const QString entry = ReadText(Places.DesktopEntry());
    EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The line ends on both sides make this match a whole line, not a part of one.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-strandwise;\n")));
    // Compares the path unescaped, which holds as long as the temporary folder's path has no
    // quote, backtick, dollar, backslash or percent sign.
    EXPECT_EQ(ExecOf(entry), QStringLiteral("\"") + Places.Program + QStringLiteral("\" %f"));

    EXPECT_EQ(ReadText(Places.MimeApps()).toStdString(),
              "[Added Associations]\ntext/plain=ed.desktop;\n\n[Default Applications]\n"
              "application/x-strandwise=strandwise.desktop\n");
}

// The test starts neither tool itself: the files they generate, read right after RegisterFileType
// returns, show that it ran them and waited. One installed tool is enough, and each result is
// checked just for the tool found.
TEST_F(FileTypeTest, TheDatabaseToolsTakeThePackageAndTheEntry) {
    const bool mimeTool = !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty();
    const bool desktopTool =
        !QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty();
    if (!mimeTool && !desktopTool) GTEST_SKIP() << "neither database tool is installed";
    RegisterFileType(Places);
    if (mimeTool) {
        EXPECT_TRUE(ReadText(Q(Folder.File("data/mime/globs2")))
                        .contains(QStringLiteral("application/x-strandwise:*.stw")));
    }
    if (desktopTool) {
        EXPECT_TRUE(ReadText(Q(Folder.File("data/applications/mimeinfo.cache")))
                        .contains(QStringLiteral("application/x-strandwise=strandwise.desktop;")));
    }
}

TEST_F(FileTypeTest, TheWrittenEntryIsAValidDesktopEntry) {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    // The path is changed after the places were made; the registration takes it from Places when
    // called.
    Places.Program = QStringLiteral("/tmp/a b\"c'd$e%f\\g`h/strandwise");
    RegisterFileType(Places);
    QProcess check;
    check.start(validator, {Places.DesktopEntry()});
    // The exit code means something only once the process has ended, so a validator that fails to
    // start or hangs stops the test here.
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

// GLib's launcher, when installed, starts a program at an awkward path with the file. (It looks
// for the program before it expands "%%", so this path has no "%".)
TEST_F(FileTypeTest, ARealLauncherStartsTheProgramWithTheFile) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty()) GTEST_SKIP() << "gio is not installed";
    // Blanks, both kinds of quotes, a dollar, a backslash and backticks are all legal in a
    // folder's name and all special to a shell or to the entry.
    const QString folder = Q(Folder.Path()) + QStringLiteral("/odd \"dir\" $x 'y' \\z `w`");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString seen = Q(Folder.File("seen.txt"));
    Places.Program = folder + QStringLiteral("/program");
    QFile script(Places.Program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its own path and each argument on a line of its own, first to a ".part"
    // file that it then renames, so the file waited for below appears complete.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >\"" + QFile::encodeName(seen) + ".part\"\nmv \"" +
                 QFile::encodeName(seen) + ".part\" \"" + QFile::encodeName(seen) + "\"\n");
    // Closing writes out the buffered text and gives up the write handle before the script is
    // started.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RegisterFileType(Places);

    // The file is not created; its name alone is passed on, and a shell in between would expand
    // the "$1".
    const QString file = Q(Folder.File("my structure $1.stw"));
    QProcess launch;
    launch.start(gio, {QStringLiteral("launch"), Places.DesktopEntry(), file});
    ASSERT_TRUE(launch.waitForFinished(30000));
    ASSERT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    // gio may end before the program it started has written anything, so its exit is not enough to
    // read the result.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(seen); }, 30000));
    EXPECT_EQ(ReadText(seen), Places.Program + QLatin1Char('\n') + file + QLatin1Char('\n'));
}

// A plain file stands where the applications folder belongs, so the second of the three files
// fails. The package, written earlier, stays; mimeapps.list, which comes later, is not touched.
// The error must give the full path in quotes.
TEST_F(FileTypeTest, AFileThatCannotBeWrittenIsNamedAndWhatCameBeforeStays) {
    Put("data/applications", "a file where the folder should be");
    try {
        RegisterFileType(Places);
        // Reached when nothing was thrown; it records the failure and leaves the test.
        FAIL() << "the registration did not fail";
    } catch (const EError& e) {
        EXPECT_NE(
            std::string(e.what()).find("\"" + Folder.File("data/applications/strandwise.desktop") + "\""),
            std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(QFileInfo::exists(Places.MimePackage()));
    EXPECT_FALSE(QFileInfo::exists(Places.MimeApps()));
}

// --- the dialog's button ---------------------------------------------------------------------

class RegisterButtonTest : public WindowTest {
protected:
    // The window of the base class exists before the environment is changed here, so the places
    // have to be looked up at the click and not when the window is built.
    RegisterButtonTest() : Home(Q(Folder.Path())) {}

    TTempFolder Folder;
    TScopedHome Home;
};

TEST_F(RegisterButtonTest, RegistersTellsSoAndRestoresTheCursor) {
    // click() runs the handler before it returns, so the message, the files and the cursor can be
    // checked at once.
    Win->SettingsDialog().btnRegister->click();
    EXPECT_EQ(Asker->Informations,
              std::vector<std::string>{"Strandwise Structure file type (.stw) registered."});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QString entry = ReadText(Q(Folder.File("data/applications/strandwise.desktop")));
    // Read as a launcher reads it, because the test program's own path may need escaping.
    EXPECT_EQ(LaunchArguments(ExecOf(entry), QStringLiteral("/x.stw")),
              (QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("/x.stw")}));
}

TEST_F(RegisterButtonTest, AFailureGoesToAnErrorBoxAndRestoresTheCursor) {
    // A file in place of the config folder makes the last step, the default in mimeapps.list,
    // fail.
    Folder.Write("config", "a file where the folder should be");
    Win->SettingsDialog().btnRegister->click();
    EXPECT_TRUE(Asker->Informations.empty());
    // Must hold before the first error is read below.
    ASSERT_EQ(Asker->Errors.size(), 1u);
    EXPECT_NE(Asker->Errors[0].find(Folder.File("config/mimeapps.list")), std::string::npos)
        << Asker->Errors[0];
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
