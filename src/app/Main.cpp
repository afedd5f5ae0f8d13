// The desktop program: one window over the structure named on the command line, if any.
#include "CommandLine.h"
#include "ConsoleAsker.h"
#include "Icons.h"
#include "MainWin.h"
#include "TerminationSignals.h"
#include "framework/ItemRegistry.h"
#include "items/ItemClasses.h"

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// --help and --version are answered before the window system is asked for anything, so they work
// without a display too; true when one of them was given.
bool AnsweredAtOnce(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TCommandLine line = ParseCommandLine(arguments);
    if (line.Help)
        std::fputs(WindowUsage, stdout);
    else if (line.Version)
        std::fputs(WindowVersion, stdout);
    return line.Help || line.Version;
}

} // namespace

int main(int argc, char** argv) {
    if (AnsweredAtOnce(argc, argv)) return 0;
    // A File item writing to a pipe whose reader went away ends its run "Output closed" rather
    // than the program, with its unsaved work.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Strandwise"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setDesktopFileName(QStringLiteral("strandwise"));
    QApplication::setWindowIcon(AppIcon());
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const bool runAndQuit = ParseCommandLine(arguments).RunAndQuit;
    try {
        TMainWin window(StandardRegistry(), runAndQuit ? std::make_unique<TConsoleAsker>() : nullptr);
        TTerminationSignals termination;
        QObject::connect(&termination, &TTerminationSignals::Received, &window,
                         [&window] { window.CloseWithoutAsking(); });
        window.SetArguments(arguments);
        window.show();
        if (runAndQuit) QTimer::singleShot(0, &window, [&] { QApplication::exit(window.RunAndQuit()); });
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "strandwise: %s\n", e.what());
        return 2;
    }
}
