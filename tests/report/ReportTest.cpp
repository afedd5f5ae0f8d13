// The words of the status panels, the closing line and the summaries, as both programs show them.
#include "report/Report.h"

#include <gtest/gtest.h>

TEST(Report, RunFiguresAndResults) {
    EXPECT_EQ(PassesText(1), "1 pass");
    EXPECT_EQ(PassesText(0), "0 passes");
    // 2^33 does not fit in 32 bits: a count narrowed to 32 bits on its way to the text would print
    // as 0.
    EXPECT_EQ(PassesText(int64_t(1) << 33), "8589934592 passes");
    EXPECT_EQ(SecondsText(0), "0.000 seconds");
    // Seconds are rounded to three decimals, so 12.3456 ends in .346. The optional second argument
    // replaces the decimal point.
    EXPECT_EQ(SecondsText(12.3456), "12.346 seconds");
    EXPECT_EQ(SecondsText(12.3456, ","), "12,346 seconds");
    EXPECT_EQ(ActiveItemsText(2), "2 items active");
    TRunResult result;
    result.Passes = int64_t(1) << 33;
    result.Message = "Done";
    // The one result is changed step by step below, so each expectation also rests on the fields
    // set earlier.
    EXPECT_EQ(RunClosingLine(result), "8589934592 passes, 0.000 seconds, Done");
    result.Outcome = TRunOutcome::DoneWithItemErrors;
    result.ItemErrors = {"item 1 (file): x", "item 3 (file): y"};
    EXPECT_EQ(ResultText(result), "Done, 2 items reported errors");
    // A single error is quoted in its own words instead of counted, and its CR LF becomes one
    // space to keep the text on one line.
    result.ItemErrors = {"item 3 (file): Cannot open\r\nx.txt"};
    EXPECT_EQ(ResultText(result), "Done, item 3 (file): Cannot open x.txt");
    result.Halted = true;
    result.Outcome = TRunOutcome::Halted;
    result.Message = "Two\nlines";
    // Once halted, the message wins over the item error still in the list, and its line break
    // stays.
    EXPECT_EQ(ResultText(result), "Two\nlines");
    EXPECT_EQ(HaltedText(result), "Operation halted on error:\nTwo\nlines");
    EXPECT_EQ(RunClosingLine(result), "8589934592 passes, 0.000 seconds, Two\nlines");
}

TEST(Report, LoadAndSaveSummaries) {
    TLoadResult load;
    // With no reason set, the summary falls back to a general text.
    EXPECT_EQ(LoadSummary(load), "Could not load, invalid file format");
    load.Reason = "no document element found at line 1, column 1";
    EXPECT_EQ(LoadFailedText(load), "Could not load file.\nno document element found at line 1, column 1");
    load.Loaded = true;
    load.Items = 2;
    load.Links = 1;
    EXPECT_EQ(LoadSummary(load), "2 items loaded, 1 link");
    // Unknown items and unresolved links are named only when above zero, while links are shown
    // even at 0.
    load.Unknown = 1;
    load.Unresolved = 2;
    EXPECT_EQ(LoadSummary(load, "pasted"), "2 items pasted, 1 link, 1 unknown item, 2 unresolved links");
    EXPECT_EQ(SaveSummary({3, 2}), "3 items saved, 2 links");
    EXPECT_EQ(SaveSummary({1, 0}), "1 item saved, 0 links");
}
