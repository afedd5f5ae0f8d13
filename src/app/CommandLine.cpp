#include "CommandLine.h"

TCommandLine ParseCommandLine(const QStringList& arguments) {
    TCommandLine line;
    for (const QString& argument : arguments) {
        const QString upper = argument.toUpper();
        if (upper == QStringLiteral("/DEBUG") || upper == QStringLiteral("--DEBUG"))
            line.Debug = true;
        else if (upper == QStringLiteral("--RUN-AND-QUIT"))
            line.RunAndQuit = true;
        else if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-')))
            line.Files << argument;
    }
    return line;
}
