#pragma once

// A consumer that records what it is handed, and helpers to run a stream through an item.
#include "TestItems.h"

#include <string>
#include <utility>
#include <vector>

using TScript = std::vector<std::pair<TFlowState, std::string>>;

// Pulls one answer per pass and records it, until OutOfItems (or, with StopAtFinal, any final
// state) or MaxPulls answers.
class TRecorderItem : public TBaseItem {
public:
    TRecorderItem() {
        SetTitle(" Recorder");
        Input = AddPort(TLinkPointType::lptInputMultiple, "input", "input", 8, 60, 49, 17);
    }
    const char* ClassName() const override { return "TRecorderItem"; }
    void RunPass(bool& done) override {
        if (!Input->Peer()) return;
        std::string data = "untouched";
        TFlowState state = Pull(Input, data);
        Answers.emplace_back(state, CarriesData(state) ? data : std::string());
        if (state != TFlowState::NoneYet && state != TFlowState::NoneOnce && data != "untouched" &&
            !CarriesData(state))
            DataTouched = true;
        done = StopAtFinal ? IsFinalState(state) : state == TFlowState::OutOfItems;
        if (Answers.size() >= MaxPulls) done = true;
    }
    // "OneItem:a OneItem:b LastItem:c OutOfItems"; the waiting answers only when asked for.
    std::string Stream(bool withWaits = false) const {
        std::string text;
        for (auto& [state, data] : Answers) {
            if (!withWaits && (state == TFlowState::NoneYet || state == TFlowState::NoneOnce)) continue;
            text += (text.empty() ? "" : " ") + std::string(FlowStateName(state));
            if (CarriesData(state)) text += ":" + data;
        }
        return text;
    }
    std::vector<std::pair<TFlowState, std::string>> Answers;
    bool StopAtFinal = false;
    bool DataTouched = false; // an answer without an entry changed the consumer's data
    size_t MaxPulls = 1000;
    TLinkPoint* Input;
};

// A source that answers a script, made in structure.
inline TScriptItem* MakeSource(TStructure& structure, const TScript& script) {
    auto* source = structure.Create<TScriptItem>();
    source->Script = script;
    return source;
}

inline TRecorderItem* RecordFrom(TStructure& structure, TLinkPoint* output) {
    auto* recorder = structure.Create<TRecorderItem>();
    output->LinkTo(recorder->Input);
    return recorder;
}

// A stream of OneItem entries ending with a LastItem entry: {"a", "b"} is a (OneItem), b (LastItem).
inline TScript Entries(const std::vector<std::string>& texts) {
    TScript script;
    for (size_t i = 0; i < texts.size(); ++i)
        script.emplace_back(i + 1 < texts.size() ? TFlowState::OneItem : TFlowState::LastItem, texts[i]);
    return script;
}
