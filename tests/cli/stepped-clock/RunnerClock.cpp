// The clock of the runner the tests build to see what a long run shows without waiting for one:
// every reading is ten milliseconds after the one before.
#include "cli/RunnerHost.h"

double RunnerClock() {
    static double now = 0;
    return now += 0.010;
}
