/*
 * Checks that a multiply item hands its one input stream to each linked output. It keeps the
 * current entry until the outputs that still pull have taken it, and only then pulls the next. A
 * small struct builds source, item and recorders; some tests let the engine run them and compare
 * the recorded streams, while one calls RunPass and GetData in turn to pin down the order of
 * pulls. The last test covers the ports, their places and their number in the saved text.
 */
#include "items/Multiply.h"
#include "StreamHelpers.h"
#include "document/StructureFile.h"

#include <gtest/gtest.h>

namespace {

// The structure is declared first, so it exists when the constructor body creates the items in it.
// A new multiply item has two outputs and the loop indexes them directly, so linked may be 0, 1 or
// 2; a test that needs a third output adds the port and its recorder afterwards.
struct TFanOut {
    TStructure Structure{TestRegistry()};
    TScriptItem* Source;
    TMultiplyItem* Multiply;
    std::vector<TRecorderItem*> Recorders;

    TFanOut(const TScript& script, int linked) {
        Source = MakeSource(Structure, script);
        Multiply = Structure.Create<TMultiplyItem>();
        Source->Output->LinkTo(Multiply->lpInput);
        for (int i = 0; i < linked; ++i)
            Recorders.push_back(RecordFrom(Structure, Multiply->Outputs()[static_cast<size_t>(i)]));
    }
};

} // namespace

TEST(Multiply, EveryLinkedOutputSeesTheSameStream) {
    struct TCase {
        const char* Name;
        TScript Input;
        std::string Stream;
    };
    // OnlyItem goes out as LastItem, while a stream without a final entry stays without one. The
    // waits are missing from the expected text because Stream() leaves them out unless it is
    // called with true.
    const TCase cases[] = {
        {"last item", Entries({"x1", "x2"}), "OneItem:x1 LastItem:x2 OutOfItems"},
        {"only item becomes last item", {{TFlowState::OnlyItem, "x"}}, "LastItem:x OutOfItems"},
        {"ends with OutOfItems", {{TFlowState::OneItem, "x1"}}, "OneItem:x1 OutOfItems"},
        {"waits",
         {{TFlowState::NoneYet, ""}, {TFlowState::NoneOnce, ""}, {TFlowState::LastItem, "x"}},
         "LastItem:x OutOfItems"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFanOut fan(c.Input, 2);
        EXPECT_EQ(fan.Structure.Engine().RunExecute().Message, "Done");
        EXPECT_EQ(fan.Recorders[0]->Stream(), c.Stream);
        EXPECT_EQ(fan.Recorders[1]->Stream(), c.Stream);
    }
}

TEST(Multiply, AnUnlinkedOutputHoldsNothingBack) {
    TFanOut fan(Entries({"a", "b", "c"}), 1);
    // The new port is the third, so the unlinked output lies between two linked ones.
    fan.Multiply->AddListPort();
    fan.Recorders.push_back(RecordFrom(fan.Structure, fan.Multiply->Outputs()[2]));
    fan.Structure.Engine().RunExecute();
    EXPECT_EQ(fan.Recorders[0]->Stream(), "OneItem:a OneItem:b LastItem:c OutOfItems");
    EXPECT_EQ(fan.Recorders[1]->Stream(), "OneItem:a OneItem:b LastItem:c OutOfItems");
}

TEST(Multiply, WithNoOutputLinkedItFinishesAtOnce) {
    TFanOut fan(Entries({"a", "b", "c"}), 0);
    TRunResult result = fan.Structure.Engine().RunExecute();
    EXPECT_EQ(fan.Source->Next, 0u);
    EXPECT_EQ(result.Passes, 1);
}

// With the script wait, x, y, the first pass fetches the wait and the second fetches x. The first
// output takes x and is told to wait; the third pass pulls nothing because the second output still
// lacks x. Once that has taken it, the fourth pass fetches y.
TEST(Multiply, AnOutputThatHasTakenTheEntryWaitsForTheOthers) {
    for (TFlowState wait : {TFlowState::NoneYet, TFlowState::NoneOnce}) {
        SCOPED_TRACE(FlowStateName(wait));
        TFanOut fan({{wait, ""}, {TFlowState::OneItem, "x"}, {TFlowState::LastItem, "y"}}, 2);
        TMultiplyItem& m = *fan.Multiply;
        TLinkPoint* first = m.Outputs()[0];
        TLinkPoint* second = m.Outputs()[1];
        std::string data;
        bool done = true;
        m.RunStart();
        m.RunPass(done);
        EXPECT_FALSE(done);
        EXPECT_EQ(m.GetData(first, data), wait);
        m.RunPass(done);
        EXPECT_EQ(m.GetData(first, data), TFlowState::OneItem);
        EXPECT_EQ(data, "x");
        EXPECT_EQ(m.GetData(first, data), wait) << "the last empty answer of the input decides";
        m.RunPass(done);
        EXPECT_FALSE(done);
        EXPECT_EQ(fan.Source->Next, 2u) << "no pull while an output has not taken the entry";
        EXPECT_EQ(m.GetData(second, data), TFlowState::OneItem);
        m.RunPass(done = true);
        // The item is done as soon as it holds the final entry, before either output has taken it.
        // GetData still hands it out afterwards, to each output at its own time: the second
        // already gets OutOfItems while the first has yet to take y.
        EXPECT_TRUE(done);
        EXPECT_EQ(m.GetData(second, data), TFlowState::LastItem);
        EXPECT_EQ(data, "y");
        EXPECT_EQ(m.GetData(second, data), TFlowState::OutOfItems);
        EXPECT_EQ(m.GetData(first, data), TFlowState::LastItem);
        EXPECT_EQ(m.GetData(m.lpInput, data), TFlowState::OutOfItems) << "not one of its outputs";
        m.RunEnd();
    }
}

TEST(Multiply, AConsumerThatFinishesHoldsNothingBack) {
    TFanOut fan(Entries({"a", "b", "c"}), 2);
    // This recorder finishes after "a". If the item went on waiting for it, "b" would never be
    // pulled for the other one.
    fan.Recorders[0]->MaxPulls = 1;
    EXPECT_EQ(fan.Structure.Engine().RunExecute().Message, "Done");
    EXPECT_EQ(fan.Recorders[0]->Stream(), "OneItem:a");
    EXPECT_EQ(fan.Recorders[1]->Stream(), "OneItem:a OneItem:b LastItem:c OutOfItems");
}

// The item stands outside any structure and no run has started, yet a pull gets an answer.
TEST(Multiply, UnlinkedInputAnswersOutOfItems) {
    TMultiplyItem m;
    std::string data;
    EXPECT_EQ(m.GetData(m.Outputs()[0], data), TFlowState::OutOfItems);
}

TEST(Multiply, OutputPortsAndTheirStoredNumber) {
    TStructure structure(TestRegistry());
    auto* m = structure.Create<TMultiplyItem>();
    EXPECT_EQ(m->Title(), " Multiply");
    EXPECT_EQ(m->Width(), 136);
    EXPECT_EQ(m->Height(), 90);
    EXPECT_EQ(m->lpInput->Top, 40);
    // Two outputs are the least the item keeps.
    EXPECT_FALSE(m->CanRemoveListPort());
    auto* x = structure.Create<TProbeItem>();
    auto* y = structure.Create<TProbeItem>();
    m->AddListPort();
    m->Outputs()[1]->LinkTo(x->Input);
    m->Outputs()[2]->LinkTo(y->Input);
    std::string saved = SaveStructureToText(structure);
    // The third port adds 25 to the height of 90. The text is saved before a port is removed, so
    // the structure loaded from it has three outputs.
    EXPECT_NE(saved.find("height=\"115\" outputs=\"3\">"), std::string::npos) << saved;
    // Only the second and third outputs are linked. Two ports remain for two links, so both links
    // survive by moving one port forward.
    m->RemoveListPort();
    EXPECT_EQ(m->Outputs()[0]->Peer(), x->Input) << "links move towards the front";
    EXPECT_EQ(m->Outputs()[1]->Peer(), y->Input);

    TStructure loaded(TestRegistry());
    LoadStructureFromText(loaded, saved);
    auto* back = static_cast<TMultiplyItem*>(loaded.Items[0]);
    ASSERT_EQ(back->Outputs().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TLinkPoint& port = *back->Outputs()[static_cast<size_t>(i)];
        EXPECT_EQ(port.LinkName, "output" + std::to_string(i + 1));
        EXPECT_EQ(port.Caption, "output " + std::to_string(i + 1));
        // The ports lie 25 apart: 40, 65 and 90.
        EXPECT_EQ(port.Top, 40 + 25 * i);
        EXPECT_EQ(port.Left, 72);
        EXPECT_EQ(port.LinkPointType, TLinkPointType::lptOutputMultiple);
        EXPECT_EQ(port.IsLinked(), i > 0);
    }
    // An empty number is refused with an exception; it does not fall back to the two outputs of a
    // new item.
    TStructure bad(TestRegistry());
    EXPECT_THROW(LoadStructureFromText(bad, "<swData><item class=\"multiply\" outputs=\"\"/></swData>"),
                 EConvertError);
}
