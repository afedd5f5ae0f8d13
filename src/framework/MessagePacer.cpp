/*
 * Adapts the stride to the time between clock reads; Start comes first, to give Check times to
 * measure from.
 */
#include "framework/MessagePacer.h"

void TMessagePacer::Start(double now) {
    FLastProcessed = now;
    FLastCheck = now;
    FStride = 1;
    FCountdown = 1;
}

bool TMessagePacer::Check(double now) {
    const double sinceCheck = now - FLastCheck;
    FLastCheck = now;
    if (sinceCheck > 2 * CheckInterval)
        FStride = 1;
    else if (sinceCheck < CheckInterval / 2 && FStride < MaxStride)
        FStride *= 2;
    FCountdown = FStride;
    // FLastProcessed stays put here, so short gaps add up to the interval.
    if (now - FLastProcessed < FInterval) return false;
    FLastProcessed = now;
    return true;
}
