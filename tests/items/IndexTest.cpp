/*
 * Runs an Index item behind scripted sources and checks the numbers it writes, its status caption,
 * its stored attributes and its ports. The table of number cases goes through Numbers, which
 * builds a fresh structure, links source to index to recorder, lets the engine run and hands back
 * the recorded stream or the error message. Settings travel as raw text, so one table covers both
 * good numbers and text that stops the run. The status test drives the item by hand instead, with
 * RunStart before the pulls and RunEnd after them.
 */
#include "items/Index.h"
#include "StreamHelpers.h"
#include "document/StructureFile.h"

#include <gtest/gtest.h>

namespace {

// The numeric settings stay text, as the item's setters take them, so a case can hold "$10", "1.5"
// or nothing at all and leave the conversion to the run.
struct TSettings {
    std::string Start = "1";
    std::string Step = "1";
    int Format = 0;
    std::string Width = "6";
};

// The numbers an index with these settings gives for count, or the error that stopped the run.
std::string Numbers(const TSettings& settings, const TScript& count) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, count);
    auto* index = structure.Create<TIndexItem>();
    index->SetStartText(settings.Start);
    index->SetStepText(settings.Step);
    index->SetFormat(settings.Format);
    index->SetFormatLengthText(settings.Width);
    source->Output->LinkTo(index->lpCount);
    auto* recorder = RecordFrom(structure, index->lpOutput);
    TRunResult result = structure.Engine().RunExecute();
    // A halted run gives its message in place of the stream, so a case can expect either one in
    // the same string, and entries recorded before the halt are not shown.
    return result.Halted ? result.Message : recorder->Stream();
}

// The texts never reach the output, because Index answers each entry with a number of its own. n
// must not be negative, since the cast to size_t would turn it into a huge length.
TScript Counts(int n) {
    std::vector<std::string> texts(static_cast<size_t>(n), "ignored");
    return Entries(texts);
}

} // namespace

TEST(Index, Numbers) {
    struct TCase {
        const char* Name;
        TSettings Settings;
        TScript Count;
        std::string Stream;
    };
    // Format 0 writes the bare number, 1 fills with zeroes and 2 with spaces. The sign counts
    // towards the width: "-5" at width 4 is two characters long, so two fillers go in front and
    // give "00-5". The width text is converted even for format 0, which is why " 6" stops that
    // run, while an empty width is accepted and pads nothing.
    const TCase cases[] = {
        {"zero padded",
         {"1", "1", 1, "6"},
         Counts(3),
         "OneItem:000001 OneItem:000002 LastItem:000003 OutOfItems"},
        {"negative step",
         {"10", "-5", 0, "6"},
         Counts(5),
         "OneItem:10 OneItem:5 OneItem:0 OneItem:-5 LastItem:-10 OutOfItems"},
        {"zeroes go before the sign", {"-5", "1", 1, "4"}, Counts(1), "LastItem:00-5 OutOfItems"},
        {"spaces go before the sign", {"-5", "1", 2, "4"}, Counts(1), "LastItem:  -5 OutOfItems"},
        {"no truncation", {"12345", "1", 1, "2"}, Counts(1), "LastItem:12345 OutOfItems"},
        {"empty width", {"7", "1", 1, ""}, Counts(1), "LastItem:7 OutOfItems"},
        {"negative width", {"7", "1", 2, "-3"}, Counts(1), "LastItem:7 OutOfItems"},
        {"hexadecimal settings", {"$10", "$2", 0, "$0"}, Counts(2), "OneItem:16 LastItem:18 OutOfItems"},
        {"step 0 repeats", {"4", "0", 0, "6"}, Counts(3), "OneItem:4 OneItem:4 LastItem:4 OutOfItems"},
        {"wraps at 32 bits",
         {"2147483646", "1", 0, ""},
         Counts(3),
         "OneItem:2147483646 OneItem:2147483647 LastItem:-2147483648 OutOfItems"},
        {"only item", {"1", "1", 0, ""}, {{TFlowState::OnlyItem, "c"}}, "OnlyItem:1 OutOfItems"},
        {"waits and OutOfItems make no number",
         {"1", "1", 0, ""},
         {{TFlowState::NoneYet, ""},
          {TFlowState::OneItem, "c"},
          {TFlowState::NoneOnce, ""},
          {TFlowState::OneItem, "c"}},
         "OneItem:1 OneItem:2 OutOfItems"},
        {"bad start", {"x", "1", 0, ""}, Counts(1), "Index: 'x' is not a valid integer value"},
        {"bad step", {"1", "1.5", 0, ""}, Counts(1), "Index: '1.5' is not a valid integer value"},
        {"bad width", {"1", "1", 0, " 6"}, Counts(1), "Index: ' 6' is not a valid integer value"},
        {"no format", {"1", "1", -1, ""}, Counts(1), "Index: no format is chosen (unknown format type)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Numbers(c.Settings, c.Count), c.Stream);
    }
}

TEST(Index, WithoutACountInputItNumbersEveryPullAndIsDoneAtOnce) {
    TStructure structure(TestRegistry());
    auto* index = structure.Create<TIndexItem>();
    EXPECT_EQ(index->Format(), 0) << "a new item has its first format selected";
    auto* recorder = RecordFrom(structure, index->lpOutput);
    // With no count input the item sends neither LastItem nor OutOfItems here, so it is the
    // recorder's limit that ends the run, after one number in each of three passes.
    recorder->MaxPulls = 3;
    TRunResult result = structure.Engine().RunExecute();
    EXPECT_EQ(recorder->Stream(), "OneItem:1 OneItem:2 OneItem:3");
    EXPECT_EQ(result.Passes, 3);
}

TEST(Index, TheStatusShowsTheLastNumber) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, Counts(3));
    auto* index = structure.Create<TIndexItem>();
    source->Output->LinkTo(index->lpCount);
    auto* recorder = structure.Create<TRecorderItem>();
    index->lpOutput->LinkTo(recorder->Input);
    // The engine is left out so that the caption can be read in the middle of a run. Two of the
    // three counts are pulled, hence the 2 in the status, and RunEnd brings back the plain title.
    index->RunStart();
    std::string data;
    index->GetData(index->lpOutput, data);
    index->GetData(index->lpOutput, data);
    index->ShowStatus();
    EXPECT_EQ(index->Caption(), " Index - 2");
    index->RunEnd();
    EXPECT_EQ(index->Caption(), " Index");
}

TEST(Index, StoredForm) {
    TStructure structure(TestRegistry());
    auto* index = structure.Create<TIndexItem>();
    index->SetStartText(" 5");
    index->SetStepText("-1");
    index->SetFormat(2);
    index->SetFormatLengthText("");
    std::string saved = SaveStructureToText(structure);
    // The texts are saved exactly as they were set, with the blank in " 5". The empty width must
    // be written as an empty attribute, because a missing one loads as "6".
    EXPECT_NE(
        saved.find(
            "height=\"141\" indexStart=\" 5\" indexStep=\"-1\" indexFormat=\"2\" indexFormatLength=\"\""),
        std::string::npos)
        << saved;
    TStructure loaded(TestRegistry());
    LoadStructureFromText(loaded, saved);
    auto* back = static_cast<TIndexItem*>(loaded.Items[0]);
    EXPECT_EQ(back->StartText(), " 5");
    EXPECT_EQ(back->StepText(), "-1");
    EXPECT_EQ(back->Format(), 2);
    EXPECT_EQ(back->FormatLengthText(), "");

    struct TCase {
        const char* Attributes;
        int Format;
        std::string Start;
    };
    // A format number outside 0 to 2 loads as -1, the state in which a run reports that no format
    // is chosen. A start text of "x" loads without complaint, since the number texts are converted
    // by the run and not by the load.
    const TCase cases[] = {{"", 0, "1"},
                           {"indexFormat=\"3\"", -1, "1"},
                           {"indexFormat=\"-1\"", -1, "1"},
                           {"indexFormat=\"$1\" indexStart=\"x\"", 1, "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Attributes);
        TStructure file(TestRegistry());
        LoadStructureFromText(file,
                              std::string("<swData><item class=\"index\" ") + c.Attributes + "/></swData>");
        auto* item = static_cast<TIndexItem*>(file.Items[0]);
        EXPECT_EQ(item->Format(), c.Format);
        EXPECT_EQ(item->StartText(), c.Start);
        EXPECT_EQ(item->FormatLengthText(), "6");
    }
    // The format is the exception among the settings: it is converted while loading, so text that
    // is no integer fails there.
    TStructure bad(TestRegistry());
    EXPECT_THROW(LoadStructureFromText(bad, "<swData><item class=\"index\" indexFormat=\"zero\"/></swData>"),
                 EConvertError);
}

TEST(Index, Ports) {
    TIndexItem index;
    EXPECT_EQ(index.Title(), " Index");
    EXPECT_EQ(index.lpCount->LinkName, "input");
    EXPECT_EQ(index.lpCount->Caption, "count");
    EXPECT_EQ(index.lpOutput->LinkName, "");
    EXPECT_EQ(index.lpOutput->Left, 104);
    EXPECT_STREQ(TIndexItem::FormatNames[1], "Left-pad zeroes");
}
