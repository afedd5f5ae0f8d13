/*
 * Turns run, load and save results into the sentences shown to the user. Most texts are joined
 * from a few small builders: Counted picks the word for one or many, and PassesText and
 * SecondsText supply the figures of the closing line. The functions keep no state and only read
 * the results they are given, so they can be called in any order.
 */
#include "report/Report.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

std::string Counted(uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

const char StartingText[] = "Starting expression...";
const char PausedText[] = "Paused";
const char RunningRefusalText[] = "Expression is still running, please stop first.";

// A negative count is shown as 0; cast to unsigned, -1 would read as 18446744073709551615 passes.
std::string PassesText(int64_t passes) {
    return Counted(static_cast<uint64_t>(passes < 0 ? 0 : passes), "pass", "passes");
}

std::string SecondsText(double seconds, const std::string& decimalPoint) {
    // to_chars writes C numbers whatever the locale the window set.
    char digits[64];
    // Three decimals are written, so 1.5 gives "1.500 seconds". to_chars adds no terminating NUL,
    // which is why the text is built from the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::fixed, 3).ptr;
    std::string text(digits, end);
    const size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, decimalPoint);
    return text + " seconds";
}

std::string ActiveItemsText(size_t items) {
    return Counted(items, "item", "items") + " active";
}

// Outcomes other than DoneWithItemErrors show their message alone. A single item error is quoted
// in full, while several are only counted.
std::string ResultText(const TRunResult& result) {
    if (result.Outcome != TRunOutcome::DoneWithItemErrors) return result.Message;
    if (result.ItemErrors.size() == 1) {
        // The one error on the status bar's one line.
        std::string error = result.ItemErrors[0];
        // CR LF pairs go first so that each becomes one space; replacing the single characters
        // first would leave two.
        for (size_t at; (at = error.find("\r\n")) != std::string::npos;)
            error.replace(at, 2, " ");
        std::replace(error.begin(), error.end(), '\r', ' ');
        std::replace(error.begin(), error.end(), '\n', ' ');
        return result.Message + ", " + error;
    }
    return result.Message + ", " + Counted(result.ItemErrors.size(), "item", "items") + " reported errors";
}

std::string HaltedText(const TRunResult& result) {
    return "Operation halted on error:\n" + result.Message;
}

std::string RunClosingLine(const TRunResult& result) {
    return PassesText(result.Passes) + ", " + SecondsText(result.Seconds) + ", " + result.Message;
}

// Unknown items and unresolved links are named only when above zero: 2 items, 1 link and 1 unknown
// item give "2 items loaded, 1 link, 1 unknown item".
std::string LoadSummary(const TLoadResult& result, const char* verb) {
    if (!result.Loaded) return "Could not load, invalid file format";
    std::string summary = Counted(static_cast<uint64_t>(result.Items), "item", "items") + " " + verb + ", " +
                          Counted(static_cast<uint64_t>(result.Links), "link", "links");
    if (result.Unknown > 0)
        summary += ", " + Counted(static_cast<uint64_t>(result.Unknown), "unknown item", "unknown items");
    if (result.Unresolved > 0)
        summary +=
            ", " + Counted(static_cast<uint64_t>(result.Unresolved), "unresolved link", "unresolved links");
    return summary;
}

std::string LoadFailedText(const TLoadResult& result) {
    return "Could not load file.\n" + result.Reason;
}

std::string SaveSummary(const TSaveResult& result) {
    return Counted(static_cast<uint64_t>(result.Items), "item", "items") + " saved, " +
           Counted(static_cast<uint64_t>(result.Links), "link", "links");
}
