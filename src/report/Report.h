#pragma once

#include "document/StructureFile.h"
#include "framework/Services.h"

#include <cstddef>
#include <cstdint>
#include <string>

// How the window and the runner word what the core reports as figures and results: the status
// panels and the closing line of a run, the summaries of loads and saves, and the refusals of a
// run in progress. The core itself composes none of these.

// "3 passes" (the word is never made singular).
// "1 pass", "2 passes", "0 passes": a count and the word for one or for many.
std::string Counted(uint64_t count, const char* one, const char* many);
std::string PassesText(int64_t passes);
// "0.123 seconds": C numbers for the lines programs read, whatever the locale; the window's status
// bar gives the user's decimal point.
std::string SecondsText(double seconds, const std::string& decimalPoint = ".");
// "2 items active".
std::string ActiveItemsText(size_t items);
extern const char StartingText[];       // "Starting expression..."
extern const char PausedText[];         // "Paused"
extern const char RunningRefusalText[]; // "Expression is still running, please stop first."
// The message panel's text at a run's end: its message, with ", 2 items reported errors" after a
// "Done" with item errors.
std::string ResultText(const TRunResult& result);
// The error box of a halted run: "Operation halted on error:", a line break and the message.
std::string HaltedText(const TRunResult& result);
// "N passes, S seconds, MESSAGE": the line both programs end a run with on standard error.
std::string RunClosingLine(const TRunResult& result);

// "2 items loaded, 1 links", with the unknown items and unresolved links when there are any; verb
// in place of "loaded" (a paste's "pasted"). A load that failed: "Could not load, invalid file
// format".
std::string LoadSummary(const TLoadResult& result, const char* verb = "loaded");
// The error box of a failed load: "Could not load file.", a line break and the reason.
std::string LoadFailedText(const TLoadResult& result);
// "2 items saved, 1 links".
std::string SaveSummary(const TSaveResult& result);
