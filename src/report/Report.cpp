#include "report/Report.h"

#include <cstdio>

const char StartingText[] = "Starting expression...";
const char PausedText[] = "Paused";
const char RunningRefusalText[] = "Expression is still running, please stop first.";

std::string PassesText(int64_t passes) {
    return std::to_string(passes) + " passes";
}

std::string SecondsText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f seconds", seconds);
    return text;
}

std::string ActiveItemsText(size_t items) {
    return std::to_string(items) + " items active";
}

std::string ResultText(const TRunResult& result) {
    if (result.Outcome != TRunOutcome::DoneWithItemErrors) return result.Message;
    return result.Message + ", " + std::to_string(result.ItemErrors.size()) + " items reported errors";
}

std::string HaltedText(const TRunResult& result) {
    return "Operation halted on error:\n" + result.Message;
}

std::string RunClosingLine(const TRunResult& result) {
    return PassesText(result.Passes) + ", " + SecondsText(result.Seconds) + ", " + result.Message;
}

std::string LoadSummary(const TLoadResult& result, const char* verb) {
    if (!result.Loaded) return "Could not load, invalid file format";
    std::string summary =
        std::to_string(result.Items) + " items " + verb + ", " + std::to_string(result.Links) + " links";
    if (result.Unknown > 0) summary += ", " + std::to_string(result.Unknown) + " unknown items";
    if (result.Unresolved > 0) summary += ", " + std::to_string(result.Unresolved) + " unresolved links";
    return summary;
}

std::string LoadFailedText(const TLoadResult& result) {
    return "Could not load file.\n" + result.Reason;
}

std::string SaveSummary(const TSaveResult& result) {
    return std::to_string(result.Items) + " items saved, " + std::to_string(result.Links) + " links";
}
