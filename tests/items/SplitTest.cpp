/*
 * Runs a splitter inside a small structure and checks what arrives at its two outputs, the matches
 * of a pattern and the pieces between them. A TSplitting links a scripted source to the splitter
 * and the splitter to two recording consumers; a test then runs the engine and compares the
 * recorded answers as text. Stream leaves out the waiting answers where the pieces alone matter,
 * while Describe on the raw list shows the timing too. Links and StopAfter have to be set before
 * RunExecute.
 */
#include "items/Split.h"
#include "TestItems.h"

#include <gtest/gtest.h>

namespace {

const TFlowState One = TFlowState::OneItem;
const TFlowState Last = TFlowState::LastItem;

// script -> split -> "matches" and "inbetweens" consumers, in that order of Items.
struct TSplitting {
    // Must stay the first member: the pointers below are initialised in declaration order by calls
    // on it.
    TStructure Structure{TestRegistry()};
    TScriptItem* Source = Structure.Create<TScriptItem>();
    TSplitItem* Split = Structure.Create<TSplitItem>();
    TRecordItem* Matches = Structure.Create<TRecordItem>();
    TRecordItem* Between = Structure.Create<TRecordItem>();
    TSplitting(const std::string& pattern, const TAnswers& script, bool linkMatches = true,
               bool linkBetween = true) {
        Split->Pattern.SetPattern(pattern);
        Source->Script = script;
        Source->Output->LinkTo(Split->lpInput);
        if (linkMatches) Split->lpMatch->LinkTo(Matches->Input);
        if (linkBetween) Split->lpNoMatch->LinkTo(Between->Input);
    }
};

// The answers that end or carry something, without the waiting ones.
std::string Stream(const TAnswers& answers) {
    TAnswers kept;
    for (auto& answer : answers)
        if (answer.first != TFlowState::NoneYet && answer.first != TFlowState::NoneOnce)
            kept.push_back(answer);
    return Describe(kept);
}

} // namespace

TEST(Split, CutsTheJoinedInputAtTheMatches) {
    struct TCase {
        const char* Name;
        TAnswers Input;
        std::string Pattern, Matches, Between;
    };
    // Between has one piece more than there are matches, and empty pieces count. So "ab" with x*
    // matches emptily at 0, 1 and 2, which gives the four pieces "", "a", "b" and "". Without a
    // match the whole text is the single LastItem.
    const TCase cases[] = {
        {"no match", {{TFlowState::OnlyItem, "abc"}}, "\\d", "OutOfItems()", "LastItem(abc)"},
        {"matches at start and end",
         {{TFlowState::OnlyItem, "1a2"}},
         "\\d",
         "OneItem(1) LastItem(2)",
         "OneItem() OneItem(a) LastItem()"},
        {"adjacent matches",
         {{TFlowState::OnlyItem, "a12b"}},
         "\\d",
         "OneItem(1) LastItem(2)",
         "OneItem(a) OneItem() LastItem(b)"},
        {"zero-length matches",
         {{TFlowState::OnlyItem, "ab"}},
         "x*",
         "OneItem() OneItem() LastItem()",
         "OneItem() OneItem(a) OneItem(b) LastItem()"},
        {"bytes that are not UTF-8",
         {{TFlowState::OnlyItem, "a\xff\xfe\xc3"
                                 "b"}},
         "[^ab]",
         "OneItem(\xff) OneItem(\xfe) LastItem(\xc3)",
         "OneItem(a) OneItem() OneItem() LastItem(b)"},
        {"multi-byte characters",
         {{TFlowState::OnlyItem, "é1ü.ß"}},
         "\\d|\\.",
         "OneItem(1) LastItem(.)",
         "OneItem(é) OneItem(ü) LastItem(ß)"},
        {"empty input", {}, "x", "OutOfItems()", "LastItem()"},
        {"entries are joined first",
         {{One, "ab"}, {Last, "cd"}},
         "bc",
         "LastItem(bc)",
         "OneItem(a) LastItem(d)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSplitting both(c.Pattern, c.Input);
        EXPECT_EQ(both.Structure.Engine().RunExecute().Message, "Done");
        EXPECT_EQ(Stream(both.Matches->Got), c.Matches);
        EXPECT_EQ(Stream(both.Between->Got), c.Between);

        // With one output unlinked the other has to deliver the same pieces, so neither may depend
        // on its neighbour being pulled.
        TSplitting matchesOnly(c.Pattern, c.Input, true, false);
        EXPECT_EQ(matchesOnly.Structure.Engine().RunExecute().Message, "Done");
        EXPECT_EQ(Stream(matchesOnly.Matches->Got), c.Matches);

        TSplitting betweenOnly(c.Pattern, c.Input, false, true);
        EXPECT_EQ(betweenOnly.Structure.Engine().RunExecute().Message, "Done");
        EXPECT_EQ(Stream(betweenOnly.Between->Got), c.Between);
    }
}

TEST(Split, TheOtherOutputWaitsWithNoneOnceForItsTurn) {
    // Matches is pulled before Between, but the first piece of "a,b" is the "a" in between.
    // Matches therefore gets NoneOnce in the first pass and its comma in the second.
    TSplitting run(",", {{TFlowState::OnlyItem, "a,b"}});
    run.Structure.Engine().RunExecute();
    EXPECT_EQ(Describe(run.Matches->Got), "NoneOnce() LastItem(,)");
    EXPECT_EQ(Describe(run.Between->Got), "OneItem(a) LastItem(b)");
}

TEST(Split, PiecesForAConsumerThatLeftAreSkipped) {
    TSplitting run(",", {{TFlowState::OnlyItem, "a,b,c,d"}});
    // Between leaves after "a", so nobody takes "b", "c" and "d". They must not hold up the commas
    // that lie behind them in the text.
    run.Between->StopAfter = 1;
    EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
    EXPECT_EQ(Stream(run.Between->Got), "OneItem(a)");
    EXPECT_EQ(Stream(run.Matches->Got), "OneItem(,) OneItem(,) LastItem(,)");
}

TEST(Split, OutputsWaitUntilTheInputIsComplete) {
    TSplitting run(",", {{TFlowState::NoneYet, ""}, {One, "a,"}, {Last, "b"}});
    run.Structure.Engine().RunExecute();
    // Two waits stand for the script's own NoneYet and for "a,", which a later entry could still
    // extend. The pass that brings LastItem already hands out the first piece.
    EXPECT_EQ(Describe(run.Between->Got), "NoneYet() NoneYet() OneItem(a) LastItem(b)");
}

TEST(Split, AnUnlinkedInputFinishesAtOnceAndAnswersOutOfItems) {
    TSplitting run(",", {});
    // Undoes the link made by the constructor. An input without a link gives OutOfItems at both
    // outputs, unlike a linked but empty one, where Between still gets an empty LastItem.
    run.Source->Output->LinkTo(nullptr);
    TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 1);
    EXPECT_EQ(Describe(run.Matches->Got), "OutOfItems()");
    EXPECT_EQ(Describe(run.Between->Got), "OutOfItems()");
}

TEST(Split, AnInvalidPatternHaltsTheRunAtItsStart) {
    // The closing bracket has no opening one, so the pattern fails before the first pass. That is
    // why Passes is 0, and the message has to quote the pattern.
    TSplitting run("a)", {{One, "x"}, {Last, "y"}});
    TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_TRUE(result.Halted);
    EXPECT_EQ(result.Passes, 0);
    EXPECT_NE(result.Message.find("\"a)\""), std::string::npos) << result.Message;
}

TEST(Split, DeletingItDoesNotBridge) {
    TSplitting run(",", {});
    run.Structure.DestroyItem(run.Split);
    // The source's output ends up free instead of being handed to one of the two consumers.
    EXPECT_FALSE(run.Source->Output->IsLinked());
}
