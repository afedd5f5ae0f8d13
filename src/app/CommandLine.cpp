/*
 * Holds the help and version texts and sorts the arguments into switches and files. Parsing only
 * records what was asked and goes through the whole list, so acting on it is left to the caller.
 */
#include "CommandLine.h"

// The header's extern declaration gives this const array external linkage; without it the name
// would be local to this file.
const char WindowUsage[] =
    "Usage: strandwise [options] [FILE ...]\n"
    "Opens the Strandwise window and loads every FILE in turn, the last one staying.\n"
    "\n"
    "Options:\n"
    "  /DEBUG, --debug      show the Debug menu (any letter case)\n"
    "  --run-and-quit       run the loaded structure and end the program when the run\n"
    "                       ends, writing what strandwise-run writes\n"
    "  -h, --help           show this help and end\n"
    "  --version            show the version and end\n"
    "Other arguments beginning with - are ignored.\n"
    "\n"
    "Exit status with --run-and-quit: 0 done (or its output closed), 1 halted on an\n"
    "error or standard output not written, 2 no file could be loaded, 3 stopped, 4\n"
    "done but items reported errors.\n"
    "strandwise-run runs a structure without a window.\n";

const char WindowVersion[] = "strandwise " STRANDWISE_VERSION "\n";

// The list must not include the program's own name, which would be taken for a file.
TCommandLine ParseCommandLine(const QStringList& arguments) {
    TCommandLine line;
    for (const QString& argument : arguments) {
        // Only the debug and run switches ignore case: "--HELP" is skipped like an unknown switch.
        // "/debug" has to be matched before the file test, since it does not begin with "-".
        const QString upper = argument.toUpper();
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))
            line.Help = true;
        else if (argument == QStringLiteral("--version"))
            line.Version = true;
        else if (upper == QStringLiteral("/DEBUG") || upper == QStringLiteral("--DEBUG"))
            line.Debug = true;
        else if (upper == QStringLiteral("--RUN-AND-QUIT"))
            line.RunAndQuit = true;
        else if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-')))
            line.Files << argument;
    }
    return line;
}
