// The desktop program: one window over the structure named on the command line, if any.
#include "CommandLine.h"
#include "ConsoleAsker.h"
#include "Icons.h"
#include "MainWin.h"
#include "framework/ItemRegistry.h"
#include "items/ItemClasses.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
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
        window.SetArguments(arguments);
        window.show();
        if (runAndQuit) QTimer::singleShot(0, &window, [&] { QApplication::exit(window.RunAndQuit()); });
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "strandwise: %s\n", e.what());
        return 2;
    }
}
