/*
 * Exercises the Join and Sequence items, which turn several inputs into one stream: Join takes
 * turns between them, Sequence empties one before the next. Combined links scripted sources to a
 * new item and returns what the recorder saw, while other tests build the structure themselves to
 * see how far a source was read. The remaining tests cover the list of ports: adding and removing
 * inputs, the height that follows from their number, and storing and loading that number within
 * its limits.
 */
#include "StreamHelpers.h"
#include "document/StructureFile.h"
#include "items/Join.h"
#include "items/Multiply.h"
#include "items/Sequence.h"

#include <gtest/gtest.h>

namespace {

// Runs sources through a new item of kind T into a recorder; a null script leaves that input unlinked.
template <class T> std::string Combined(const std::vector<const TScript*>& inputs) {
    // The structure is local, so each call starts with new sources that have read nothing, even
    // when two inputs share one script as in {&B, &B}.
    TStructure structure(TestRegistry());
    std::vector<TScriptItem*> sources;
    // Null scripts keep their place as null sources, so that index i means the same input in both
    // lists.
    for (auto* script : inputs)
        sources.push_back(script ? MakeSource(structure, *script) : nullptr);
    auto* item = structure.Create<T>();
    // A new item already has two inputs, so this adds only from the third on. With a single script
    // the second input stays unlinked.
    while (item->Inputs().size() < inputs.size())
        item->AddInput();
    for (size_t i = 0; i < inputs.size(); ++i)
        if (sources[i]) sources[i]->Output->LinkTo(item->Inputs()[i]);
    auto* recorder = RecordFrom(structure, item->lpOutput);
    TRunResult result = structure.Engine().RunExecute();
    // Each table case must finish normally, also when nothing is linked; a failure here does not
    // stop the stream from being returned and compared.
    EXPECT_EQ(result.Message, "Done");
    return recorder->Stream();
}

const TScript A = Entries({"a1", "a2", "a3"});
const TScript B = {{TFlowState::OnlyItem, "b1"}};

} // namespace

TEST(JoinSequence, Streams) {
    // Has no LastItem, so the end shows only when the source is asked once more.
    const TScript endsOpen = {{TFlowState::OneItem, "c1"}, {TFlowState::OneItem, "c2"}};
    const TScript waits = {
        {TFlowState::NoneYet, ""}, {TFlowState::OneItem, "w1"}, {TFlowState::LastItem, "w2"}};
    // The first NoneOnce asks the same input again, the second moves on.
    const TScript twiceNoneOnce = {
        {TFlowState::NoneOnce, ""}, {TFlowState::NoneOnce, ""}, {TFlowState::LastItem, "n1"}};
    const TScript onceNoneOnce = {{TFlowState::NoneOnce, ""}, {TFlowState::LastItem, "n1"}};
    const TScript empty = {};
    struct TCase {
        const char* Name;
        bool Join;
        std::vector<const TScript*> Inputs;
        std::string Stream;
    };
    // The item writes its own end marks instead of passing on those of its inputs. In the first
    // case b1 arrives as OnlyItem but leaves as OneItem because a2 is still to come, and a3 leaves
    // as LastItem because the other input has ended. After an input that ends with OutOfItems the
    // last entry has already gone out as OneItem, so no LastItem appears. An entry left alone by
    // an empty input comes out as LastItem, not OnlyItem.
    const TCase cases[] = {
        {"join rotates", true, {&A, &B}, "OneItem:a1 OneItem:b1 OneItem:a2 LastItem:a3 OutOfItems"},
        {"sequence concatenates", false, {&A, &B}, "OneItem:a1 OneItem:a2 OneItem:a3 LastItem:b1 OutOfItems"},
        {"join, an only item last", true, {&B, &B}, "OneItem:b1 LastItem:b1 OutOfItems"},
        {"join, an input ending with OutOfItems", true, {&endsOpen}, "OneItem:c1 OneItem:c2 OutOfItems"},
        {"sequence, an input ending with OutOfItems",
         false,
         {&B, &endsOpen},
         "OneItem:b1 OneItem:c1 OneItem:c2 OutOfItems"},
        {"join waits on NoneYet at the same input",
         true,
         {&waits, &B},
         "OneItem:w1 OneItem:b1 LastItem:w2 OutOfItems"},
        {"join moves on after two NoneOnce", true, {&twiceNoneOnce, &B}, "OneItem:b1 LastItem:n1 OutOfItems"},
        {"join stays after one NoneOnce", true, {&onceNoneOnce, &B}, "OneItem:n1 LastItem:b1 OutOfItems"},
        {"join skips unlinked inputs",
         true,
         {&A, nullptr, &B},
         "OneItem:a1 OneItem:b1 OneItem:a2 LastItem:a3 OutOfItems"},
        {"sequence skips unlinked inputs",
         false,
         {nullptr, &B, nullptr, &A},
         "OneItem:b1 OneItem:a1 OneItem:a2 LastItem:a3 OutOfItems"},
        {"join, nothing linked", true, {nullptr, nullptr}, "OutOfItems"},
        {"sequence, nothing linked", false, {nullptr, nullptr}, "OutOfItems"},
        {"join, empty inputs", true, {&empty, &B}, "LastItem:b1 OutOfItems"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Join ? Combined<TJoinItem>(c.Inputs) : Combined<TSequenceItem>(c.Inputs), c.Stream);
    }
}

TEST(JoinSequence, AnInputIsNotAskedAgainOnceItEnded) {
    TStructure structure(TestRegistry());
    // The second entry is a trap: OnlyItem already ends this input, so reading on would put
    // "never" into the stream and move Next to 2.
    auto* a = MakeSource(structure, {{TFlowState::OnlyItem, "a"}, {TFlowState::OneItem, "never"}});
    auto* b = MakeSource(structure, Entries({"b1", "b2", "b3"}));
    auto* join = structure.Create<TJoinItem>();
    a->Output->LinkTo(join->Inputs()[0]);
    b->Output->LinkTo(join->Inputs()[1]);
    auto* recorder = RecordFrom(structure, join->lpOutput);
    structure.Engine().RunExecute();
    EXPECT_EQ(recorder->Stream(), "OneItem:a OneItem:b1 OneItem:b2 LastItem:b3 OutOfItems");
    EXPECT_EQ(a->Next, 1u);
}

TEST(JoinSequence, WithoutAConsumerTheItemIsDoneAndPullsNothing) {
    TStructure structure(TestRegistry());
    auto* a = MakeSource(structure, A);
    auto* sequence = structure.Create<TSequenceItem>();
    a->Output->LinkTo(sequence->Inputs()[0]);
    // One pass is enough to find that the item has nothing to do, and the source is still at its
    // first entry afterwards.
    EXPECT_EQ(structure.Engine().RunExecute().Passes, 1);
    EXPECT_EQ(a->Next, 0u);
}

TEST(JoinSequence, AConsumerThatFinishesEndsTheItem) {
    TStructure structure(TestRegistry());
    auto* a = MakeSource(structure, A);
    auto* join = structure.Create<TJoinItem>();
    a->Output->LinkTo(join->Inputs()[0]);
    auto* recorder = RecordFrom(structure, join->lpOutput);
    // The recorder stops after one pull although the source has two more entries. The run must
    // still end as Done, without the item reading ahead.
    recorder->MaxPulls = 1;
    EXPECT_EQ(structure.Engine().RunExecute().Message, "Done");
    EXPECT_EQ(a->Next, 1u) << "nothing pulled for nobody";
}

TEST(JoinSequence, PortsAndHeight) {
    TStructure structure(TestRegistry());
    auto* join = structure.Create<TJoinItem>();
    EXPECT_EQ(join->Title(), " Join");
    EXPECT_EQ(join->Width(), 135);
    EXPECT_EQ(join->MinWidth, 135);
    EXPECT_EQ(join->Height(), 90);
    EXPECT_EQ(join->MinHeight, 90);
    // At two inputs a removal is refused quietly: the call below changes nothing and throws
    // nothing.
    EXPECT_FALSE(join->CanRemoveInput());
    join->RemoveInput();
    EXPECT_EQ(join->Inputs().size(), 2u) << "never below two";
    join->AddInput();
    ASSERT_EQ(join->Inputs().size(), 3u);
    TLinkPoint* third = join->Inputs()[2];
    EXPECT_EQ(third->Caption, "input 3");
    EXPECT_EQ(third->LinkName, "input3");
    // Ports lie 25 apart from 40 downwards, so the third is at 40 + 2 * 25 = 90, and the item
    // grows by the same 25, from 90 to 115.
    EXPECT_EQ(third->Top, 90);
    EXPECT_EQ(third->Left, 8);
    EXPECT_EQ(third->LinkPointType, TLinkPointType::lptInputMultiple);
    EXPECT_EQ(join->Height(), 115);
    EXPECT_TRUE(join->CanRemoveInput());
    // The size is changed by hand first, to show that removing an input sets the height back to
    // the 90 of two ports but leaves the width of 200 alone.
    join->SetSize(200, 300);
    join->RemoveInput();
    EXPECT_EQ(join->Height(), 90);
    EXPECT_EQ(join->Width(), 200);
    EXPECT_EQ(structure.Create<TSequenceItem>()->Title(), " Sequence");
}

TEST(JoinSequence, RemoveInputKeepsEveryLinkItCan) {
    TStructure structure(TestRegistry());
    auto* x = structure.Create<TScriptItem>();
    auto* y = structure.Create<TScriptItem>();
    auto* z = structure.Create<TScriptItem>();
    auto* join = structure.Create<TJoinItem>();
    join->AddInput();
    // Only the last of three inputs is linked. The removal must give up a free one, so the link to
    // x survives and moves from index 2 to index 1.
    x->Output->LinkTo(join->Inputs()[2]);
    join->RemoveInput();
    ASSERT_EQ(join->Inputs().size(), 2u);
    EXPECT_EQ(join->Inputs()[1]->Peer(), x->Output);
    EXPECT_FALSE(join->Inputs()[0]->IsLinked());

    // The new third input leaves x at index 1. With y and z added all three are linked, and now
    // one link has to be lost.
    join->AddInput();
    y->Output->LinkTo(join->Inputs()[0]);
    z->Output->LinkTo(join->Inputs()[2]);
    join->RemoveInput();
    ASSERT_EQ(join->Inputs().size(), 2u);
    EXPECT_EQ(join->Inputs()[0]->Peer(), y->Output);
    EXPECT_EQ(join->Inputs()[1]->Peer(), x->Output) << "nothing was unlinked, so the last link goes";
    EXPECT_FALSE(z->Output->IsLinked());
}

TEST(JoinSequence, TheNumberOfInputsIsStoredAndMadeBeforeTheLinksAreRead) {
    TStructure structure(TestRegistry());
    auto* source = structure.Create<TScriptItem>();
    auto* join = structure.Create<TJoinItem>();
    join->AddInput();
    join->AddInput();
    join->AddInput();
    // Uses the fifth input because it exists only if the stored number is applied first; read the
    // other way round, the link to input5 would find no port.
    source->Output->LinkTo(join->Inputs()[4]);
    std::string saved = SaveStructureToText(structure);
    // Three inputs above the first two give 90 + 3 * 25 = 165. The attribute stands on the item
    // itself, ahead of its link elements.
    EXPECT_NE(saved.find("height=\"165\" inputs=\"5\"><link name=\"input5\""), std::string::npos) << saved;

    TStructure loaded(TestRegistry());
    LoadStructureFromText(loaded, saved);
    // Items keep their order through saving and loading, so the join is the second one, behind its
    // source.
    auto* back = static_cast<TJoinItem*>(loaded.Items[1]);
    ASSERT_EQ(back->Inputs().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(back->Inputs()[i]->LinkName, "input" + std::to_string(i + 1));
        EXPECT_EQ(back->Inputs()[i]->Top, 40 + 25 * i);
    }
    EXPECT_NE(back->Inputs()[4]->Peer(), nullptr);
    EXPECT_EQ(back->Height(), 165);
}

TEST(JoinSequence, StoredNumbersOfInputs) {
    struct TCase {
        const char* Inputs;
        size_t Count;
    };
    // Numbers below two, and a missing attribute, load as two inputs. "$4" is read as hexadecimal.
    const TCase cases[] = {{"", 2},
                           {"inputs=\"0\"", 2},
                           {"inputs=\"1\"", 2},
                           {"inputs=\"-4\"", 2},
                           {"inputs=\"3\"", 3},
                           {"inputs=\"$4\"", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Inputs);
        TStructure structure(TestRegistry());
        LoadStructureFromText(structure,
                              std::string("<swData><item class=\"sequence\" ") + c.Inputs + "/></swData>");
        EXPECT_EQ(static_cast<TSequenceItem*>(structure.Items[0])->Inputs().size(), c.Count);
    }
    TStructure structure(TestRegistry());
    // The exception is caught by hand because its text matters: it has to name the attribute, the
    // item counted from 1, and the kind.
    try {
        LoadStructureFromText(structure, "<swData><item class=\"join\" inputs=\"two\"/></swData>");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "attribute inputs of item 1 (join): 'two' is not a valid integer value");
    }
}

TEST(JoinSequence, ANumberOfPortsAboveTheLimitIsRefusedAtLoad) {
    struct TCase {
        const char* Kind;
        const char* Attribute;
    };
    for (TCase c : {TCase{"join", "inputs"}, TCase{"sequence", "inputs"}, TCase{"multiply", "outputs"}}) {
        SCOPED_TRACE(c.Kind);
        TStructure structure(TestRegistry());
        const std::string item = std::string("<item class=\"") + c.Kind + "\" " + c.Attribute + "=\"";
        // Exactly the limit must still load. Only the next port is refused, by CanAddListPort
        // returning false and by AddListPort throwing.
        LoadStructureFromText(structure, "<swData>" + item + std::to_string(MaxListPorts) + "\"/></swData>");
        auto* list = dynamic_cast<TPortListItem*>(structure.Items.at(0));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->ListPorts().size(), static_cast<size_t>(MaxListPorts));
        EXPECT_FALSE(list->CanAddListPort());
        EXPECT_THROW(list->AddListPort(), EError);
        try {
            // 2147483647 still fits a 32-bit integer, so it is the limit that refuses it and not
            // the conversion. The const in front makes the refused item number 2 in the message.
            LoadStructureFromText(structure,
                                  "<swData><item class=\"const\"/>" + item + "2147483647\"/></swData>");
            FAIL() << "no error";
        } catch (const EValueError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("attribute ") + c.Attribute + " of item 2 (" +
                                                 c.Kind +
                                                 "): 2147483647 ports are more than the limit of 100000");
        }
        // The one item is the list from the earlier load into this same structure.
        EXPECT_EQ(structure.Items.size(), 1u) << "the failed load left the structure as it was";
    }
}
