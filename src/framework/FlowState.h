#pragma once

#include <cstdint>

// The answer of every pull (TBaseItem::GetData).
enum class TFlowState : uint8_t {
    NoneYet = 0,    // nothing now; something may come later
    NoneOnce = 1,   // nothing for this port in this pass, although the stream is moving
    OnlyItem = 2,   // the one value of a single stream
    OneItem = 3,    // one entry of a multiple stream; more follow
    LastItem = 4,   // the last entry of a multiple stream
    OutOfItems = 5, // nothing, and nothing will follow
};

constexpr int FlowStateCount = 6;

// The states after which a consumer's input is finished.
constexpr bool IsFinalState(TFlowState state) {
    return state == TFlowState::OnlyItem || state == TFlowState::LastItem || state == TFlowState::OutOfItems;
}

// The states that carry an entry in Data.
constexpr bool CarriesData(TFlowState state) {
    return state == TFlowState::OnlyItem || state == TFlowState::OneItem || state == TFlowState::LastItem;
}

// The state's name as the user sees it, e.g. "OneItem"; "" for a value outside the six.
const char* FlowStateName(TFlowState state);
