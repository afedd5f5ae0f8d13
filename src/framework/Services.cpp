/*
 * Default wait and clock for a run's host, taken from the calling thread and the steady clock.
 */
#include "framework/Services.h"

#include <chrono>
#include <thread>

void TRunHost::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

double TRunHost::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
