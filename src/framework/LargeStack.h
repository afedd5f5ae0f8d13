#pragma once

#include <cstddef>
#include <functional>

// The stack a run goes on: reserved at this size, committed by the system page by page as it is
// used, and given back when the run ends.
constexpr size_t LargeStackSize = size_t(1) << 30;

// Runs work to its end on a stack of its own, on the calling thread, and returns when it has
// finished; an exception that leaves work is raised again here. Deep recursion (a chain of many
// thousand items, each pulling the next) then has room however small the thread's own stack is.
// When no such stack can be reserved, work runs on the caller's stack.
void RunOnLargeStack(const std::function<void()>& work, size_t size = LargeStackSize);
