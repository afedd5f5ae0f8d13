#pragma once

#include <cstddef>
#include <functional>

// The stack a run goes on: reserved at this size, committed by the system page by page as it is
// used, and given back when the run ends. Where the system refuses that much (a limit on the
// process's memory), half as much is asked for, and so on down to MinLargeStackSize.
constexpr size_t LargeStackSize = size_t(1) << 30;
constexpr size_t MinLargeStackSize = size_t(16) << 20;

// Runs work to its end on a stack of its own, on the calling thread, and returns when it has
// finished; an exception that leaves work is raised again here. Deep recursion (a chain of many
// thousand items, each pulling the next) then has room however small the thread's own stack is.
// work is told how many bytes of stack it has, so that it can keep its depth within them. When no
// such stack can be reserved, work runs on the caller's stack, and is told a safe part of it.
void RunOnLargeStack(const std::function<void(size_t stackBytes)>& work, size_t size = LargeStackSize);
void RunOnLargeStack(const std::function<void()>& work, size_t size = LargeStackSize);
