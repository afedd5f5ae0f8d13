#include "Guarded.h"

#include "Asker.h"
#include "QtText.h"

#include <exception>
#include <new>

void Guarded(TAsker& asker, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::bad_alloc&) {
        asker.Error(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        asker.Error(ToQ(e.what()));
    }
}
