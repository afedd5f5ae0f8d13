#pragma once

// Paces work that a run does now and then, not after every item: the window's message processing
// (about every 10 ms), the runner's progress line (a few times a second). Reading the clock after
// every item would cost more than a fast item itself, so the clock is read only every so many
// calls: the stride doubles while calls come faster than about one per half millisecond and drops
// to one when they come slowly, so a fast run pays a counter per item and a slow one still reads
// the clock after every item. Tick counts the calls for a host that paces per call; the window's
// host lets the engine count its items (TRunHost::ItemDone) and takes the Stride from here.
class TMessagePacer {
public:
    // Seconds between two rounds of message processing in the window.
    static constexpr double Interval = 0.010;
    // Seconds between two clock reads the stride aims at.
    static constexpr double CheckInterval = 0.001;
    static constexpr int MaxStride = 256;

    // interval: seconds between two rounds of the paced work.
    explicit TMessagePacer(double interval = Interval) : FInterval(interval) {}

    void Start(double now);
    // Counts one call; true when the clock is to be read and given to Check.
    bool Tick() { return --FCountdown <= 0; }
    // True when the paced work is due at time now.
    bool Check(double now);
    int Stride() const { return FStride; }

private:
    double FInterval;
    double FLastProcessed = 0;
    double FLastCheck = 0;
    int FStride = 1;
    int FCountdown = 1;
};
