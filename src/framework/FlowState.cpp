/*
 * Looks a state's display name up in a table whose order must match TFlowState's values.
 */
#include "framework/FlowState.h"

const char* FlowStateName(TFlowState state) {
    static const char* const names[FlowStateCount] = {"NoneYet", "NoneOnce", "OnlyItem",
                                                      "OneItem", "LastItem", "OutOfItems"};
    auto index = static_cast<unsigned>(state);
    return index < FlowStateCount ? names[index] : "";
}
