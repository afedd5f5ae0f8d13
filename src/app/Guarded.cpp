/*
 * Runs a command and passes the message of a standard exception to the asker; an exception of
 * another type goes on to the caller.
 */
#include "Guarded.h"

#include "Asker.h"
#include "QtText.h"

#include <exception>
#include <new>

void Guarded(TAsker& asker, const std::function<void()>& command, const QString& doing) {
    // bad_alloc derives from std::exception, so its handler must stand first.
    try {
        command();
    } catch (const std::bad_alloc&) {
        asker.Error(doing.isEmpty() ? QStringLiteral("Out of memory")
                                    : QStringLiteral("Out of memory while carrying out \"%1\"").arg(doing));
    } catch (const std::exception& e) {
        asker.Error(ToQ(e.what()));
    }
}
