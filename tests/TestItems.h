#pragma once

// Small item kinds for the core's tests: a scripted source, a recording item and a pass-through.
#include "framework/BaseItem.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/ItemClasses.h"
#include "xml/Errors.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

inline void PrintTo(TFlowState state, std::ostream* out) {
    *out << FlowStateName(state);
}

using TAnswers = std::vector<std::pair<TFlowState, std::string>>;

// Answers as one line, e.g. "OneItem(x) LastItem(y) OutOfItems()", for tables of expected streams.
inline std::string Describe(const TAnswers& answers) {
    std::string text;
    for (auto& answer : answers)
        text += (text.empty() ? "" : " ") + std::string(FlowStateName(answer.first)) + "(" +
                (CarriesData(answer.first) ? answer.second : std::string()) + ")";
    return text;
}

// Answers its pulls from a script of (state, data) pairs, then OutOfItems forever.
class TScriptItem : public TBaseItem {
public:
    TScriptItem() {
        SetTitle(" Script");
        Output = AddPort(TLinkPointType::lptOutputMultiple, "output", "output", 70, 60, 49, 17);
    }
    const char* ClassName() const override { return "TScriptItem"; }
    TFlowState GetData(TLinkPoint*, std::string& data) override {
        if (Next >= Script.size()) return TFlowState::OutOfItems;
        auto& step = Script[Next++];
        data = step.second;
        return step.first;
    }
    std::vector<std::pair<TFlowState, std::string>> Script;
    size_t Next = 0;
    TLinkPoint* Output;
};

// Logs every operation into a shared log, and can be told to fail in one of them.
class TProbeItem : public TBaseItem {
public:
    TProbeItem() {
        SetTitle(" Probe");
        Input = AddPort(TLinkPointType::lptInput, "input", "input", 8, 60, 49, 17);
        Output = AddPort(TLinkPointType::lptOutput, "output", "output", 70, 60, 49, 17);
    }
    const char* ClassName() const override { return "TProbeItem"; }
    void ItemCreated() override { Log("created"); }
    void ItemDeleting() override {
        Log("deleting");
        if (Bridge) BridgeLinks(Input, Output);
    }
    void RunStart() override {
        TBaseItem::RunStart();
        Log("start");
        if (FailIn == "start") throw EError(Label + " failed in RunStart");
    }
    void RunEnd() override {
        Log("end");
        TBaseItem::RunEnd();
        if (FailIn == "end") throw EError(Label + " failed in RunEnd");
        // A stop that reaches RunEnd, as a writer's last flush into a full pipe meets one.
        if (FailIn == "stop in end") {
            Structure()->Engine().StopRequested = true;
            Structure()->Engine().CheckStopRequested();
        }
    }
    void RunPass(bool& done) override {
        Log("pass");
        if (FailIn == "pass") throw EError(Label + " failed in RunPass");
        std::string data;
        if (PullInPass && Input->Peer()) Pull(Input, data);
        done = ++Passes >= PassesWanted;
    }
    // Passes its input through, so that links can make cycles.
    TFlowState GetData(TLinkPoint*, std::string& data) override {
        if (!Input->Peer()) return TFlowState::OutOfItems;
        return Pull(Input, data);
    }
    void Log(const std::string& what) {
        if (Journal) Journal->push_back(Label + ":" + what);
    }
    std::vector<std::string>* Journal = nullptr;
    std::string Label;
    std::string FailIn;
    int PassesWanted = 1;
    int Passes = 0;
    bool Bridge = false;
    bool PullInPass = false;
    TLinkPoint* Input;
    TLinkPoint* Output;
};

// A sink that records every answer it gets, one pull per pass, until a final state. It can be told
// to sit out some passes (a slow consumer) or to stop early (a consumer that leaves the run).
class TRecordItem : public TBaseItem {
public:
    TRecordItem() {
        SetTitle(" Record");
        Input = AddPort(TLinkPointType::lptInputMultiple, "input", "input", 8, 60, 49, 17);
    }
    const char* ClassName() const override { return "TRecordItem"; }
    void RunStart() override {
        TBaseItem::RunStart();
        Got.clear();
        Pass = 0;
    }
    void RunPass(bool& done) override {
        ++Pass;
        if (!Input->Peer() || (StopAfter >= 0 && static_cast<int>(Got.size()) >= StopAfter)) return;
        done = false;
        if (Pass % Every != 0) return;
        std::string data;
        TFlowState state = Pull(Input, data);
        Got.emplace_back(state, CarriesData(state) ? data : std::string());
        done = IsFinalState(state);
    }
    // The entries received, without the answers that carried none.
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        for (auto& got : Got)
            if (CarriesData(got.first)) entries.push_back(got.second);
        return entries;
    }
    TAnswers Got;
    int Every = 1;      // pulls only in every n-th pass
    int StopAfter = -1; // leaves the run after that many answers
    int Pass = 0;
    TLinkPoint* Input;
};

// The standard kinds plus the test kinds.
inline const TItemRegistry& TestRegistry() {
    static const TItemRegistry registry = [] {
        TItemRegistry r;
        RegisterAllItemClasses(r);
        r.Register<TScriptItem>("script", "Script", "Test source", TItemCategory::Other, 10);
        r.Register<TProbeItem>("probe", "Probe", "Test item", TItemCategory::Other, 20);
        r.Register<TRecordItem>("record", "Record", "Test sink", TItemCategory::Other, 30);
        return r;
    }();
    return registry;
}

// Every test starts with a free palette; links left over from another test would skew colours.
inline bool PaletteIsFree() {
    for (int use : LinkColorUse)
        if (use != 0) return false;
    return true;
}

// Stops a run after a number of passes, for structures that would never end.
struct TStopAfter : TQuietHost {
    TStructure* Structure = nullptr;
    int64_t Limit = 0;
    void PassCompleted(int64_t passes) override {
        if (passes >= Limit) Structure->Engine().StopRequested = true;
    }
};
