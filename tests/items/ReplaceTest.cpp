/*
 * Sends scripted entries through a Replace item and checks the text and states that its consumer
 * records. TReplacing links source, item and consumer, so a test only sets options and runs the
 * engine. Other tests cover unlinked ports, an invalid pattern, the stored form and deletion.
 * Pattern options must be set before the run, because the entries are replaced while the consumer
 * pulls.
 */
#include "items/Replace.h"
#include "TestItems.h"
#include "document/StructureFile.h"

#include <gtest/gtest.h>

namespace {

const TFlowState One = TFlowState::OneItem;
const TFlowState Last = TFlowState::LastItem;
const TFlowState Only = TFlowState::OnlyItem;

// script -> replace -> consumer.
struct TReplacing {
    // Must stay the first member: the initializers below create their items in it.
    TStructure Structure{TestRegistry()};
    TScriptItem* Source = Structure.Create<TScriptItem>();
    TReplaceItem* Replace = Structure.Create<TReplaceItem>();
    TRecordItem* Consumer = Structure.Create<TRecordItem>();
    TReplacing(const std::string& pattern, const std::string& replacement, const TAnswers& script) {
        Replace->Pattern.SetPattern(pattern);
        Replace->SetReplaceText(replacement);
        Source->Script = script;
        Source->Output->LinkTo(Replace->lpInput);
        Replace->lpOutput->LinkTo(Consumer->Input);
    }
};

} // namespace

// Each entry is matched by itself and keeps its state. In "dollar signs", $$ gives a dollar sign,
// $` the text before the match and $' the text after it: the b of abc becomes $-a-c, which makes
// a$-a-cc.
TEST(Replace, ReplacesInEachEntryAndPassesTheStatesOn) {
    struct TCase {
        const char* Name;
        std::string Pattern, Replacement;
        bool Global;
        TAnswers Input;
        std::string Output;
    };
    const TCase cases[] = {
        {"global", "a", "b", true, {{Only, "a-A-a"}}, "OnlyItem(b-A-b)"},
        {"first match only", "a", "b", false, {{Only, "a-A-a"}}, "OnlyItem(b-A-a)"},
        {"whole match and group",
         "(\\d+)",
         "<$1|$&>",
         true,
         {{One, "x12y3"}, {Last, "7"}},
         "OneItem(x<12|12>y<3|3>) LastItem(<7|7>)"},
        {"dollar signs", "b", "$$-$`-$'", true, {{Only, "abc"}}, "OnlyItem(a$-a-cc)"},
        {"a match never spans two entries",
         "bc",
         "X",
         true,
         {{One, "ab"}, {Last, "cd"}},
         "OneItem(ab) LastItem(cd)"},
        {"multi-line replacement", "-", "\r\n", true, {{Only, "a-b"}}, "OnlyItem(a\r\nb)"},
        {"waiting states pass too",
         "x",
         "y",
         true,
         {{TFlowState::NoneYet, ""}, {Last, "x"}},
         "NoneYet() LastItem(y)"},
        {"multi-byte characters", ".", "[$&]", true, {{Only, "é€"}}, "OnlyItem([é][€])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TReplacing run(c.Pattern, c.Replacement, c.Input);
        // A new item ignores case, as the stored form below shows. Left so, the "global" case
        // would turn a-A-a into b-b-b.
        run.Replace->Pattern.SetIgnoreCase(false);
        run.Replace->Pattern.SetGlobal(c.Global);
        EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
        EXPECT_EQ(Describe(run.Consumer->Got), c.Output);
    }
}

TEST(Replace, UnlinkedPorts) {
    TReplacing noOutput("a", "b", {{Only, "a"}});
    noOutput.Replace->lpOutput->LinkTo(nullptr);
    EXPECT_EQ(noOutput.Structure.Engine().RunExecute().Passes, 1);
    // The source was never asked: without a consumer the item doesn't pull ahead.
    EXPECT_EQ(noOutput.Source->Next, 0u);

    TReplacing noInput("a", "b", {});
    noInput.Source->Output->LinkTo(nullptr);
    EXPECT_EQ(noInput.Structure.Engine().RunExecute().Message, "Done");
    EXPECT_EQ(Describe(noInput.Consumer->Got), "OutOfItems()");
}

// Setting the pattern doesn't fail, only using it does. The run halts, and its message quotes the
// pattern.
TEST(Replace, AnInvalidPatternHaltsTheRunAtTheFirstPull) {
    TReplacing run("[", "x", {{Only, "a"}});
    TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_TRUE(result.Halted);
    EXPECT_NE(result.Message.find("\"[\""), std::string::npos) << result.Message;
}

TEST(Replace, StoredFormKeepsEveryLineEndAsItIs) {
    TStructure structure(TestRegistry());
    auto* replace = structure.Create<TReplaceItem>();
    // The pattern holds backslashes and letters, not real line ends, so it is stored unchanged.
    replace->Pattern.SetPattern("a\\r\\n");
    replace->SetReplaceText("one\r\ntwo\nthree\r");
    replace->SetWordWrap(true);
    std::string saved = SaveStructureToText(structure);
    // A carriage return is written as &#13; because an XML parser turns a literal one into a line
    // feed. The line feeds can stay as they are.
    EXPECT_NE(saved.find("<pattern ignoreCase=\"1\" multiLine=\"1\" global=\"1\">a\\r\\n</pattern>"
                         "<replace wrap=\"1\">one&#13;\ntwo\nthree&#13;</replace>"),
              std::string::npos)
        << saved;

    TStructure loaded(TestRegistry());
    LoadStructureFromText(loaded, saved);
    // Guards the access to Items[0] below.
    ASSERT_EQ(loaded.Items.size(), 1u);
    auto* back = static_cast<TReplaceItem*>(loaded.Items[0]);
    EXPECT_EQ(back->ReplaceText(), "one\r\ntwo\nthree\r");
    EXPECT_TRUE(back->WordWrap());
    EXPECT_EQ(back->Pattern.Pattern(), "a\\r\\n");

    // Loads over the filled structure. The old item must be replaced, or Items[0] would still have
    // its word wrap on; a missing wrap attribute means off. The pointer back isn't used after
    // this.
    LoadStructureFromText(loaded,
                          "<swData><item class=\"replace\"><pattern/><replace>x</replace></item></swData>");
    EXPECT_FALSE(static_cast<TReplaceItem*>(loaded.Items[0])->WordWrap());
}

// Afterwards the source feeds the consumer directly. Replace in the fixture points to a destroyed
// item from then on.
TEST(Replace, DeletingItBridgesItsLinks) {
    TReplacing run("a", "b", {});
    TRecordItem* consumer = run.Consumer;
    run.Structure.DestroyItem(run.Replace);
    EXPECT_EQ(run.Source->Output->Peer(), consumer->Input);
}
