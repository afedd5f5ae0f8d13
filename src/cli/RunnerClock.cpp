/*
 * Gives steady_clock time in seconds; only differences between readings mean anything.
 */
#include "cli/RunnerHost.h"

#include <chrono>

double RunnerClock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
