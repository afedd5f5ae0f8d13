#include "framework/LargeStack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Uses about a kilobyte of stack per level, so that a deep call needs far more than a thread's
// usual 8 MiB.
int Descend(int levels) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(levels);
    if (levels == 0) return frame[0];
    return Descend(levels - 1) + 1 + frame[0] * 0;
}

} // namespace

TEST(LargeStack, DeepRecursionHasRoom) {
    int result = -1;
    RunOnLargeStack([&] { result = Descend(100000); });
    EXPECT_EQ(result, 100000);
}

TEST(LargeStack, AnExceptionReachesTheCaller) {
    EXPECT_THROW(RunOnLargeStack([] { throw std::runtime_error("on the large stack"); }), std::runtime_error);
    int after = 0;
    RunOnLargeStack([&] { after = 1; });
    EXPECT_EQ(after, 1) << "a stack left by an exception does not spoil the next one";
}

TEST(LargeStack, WorkStartedThereRunsNestedWorkInPlace) {
    int depth = 0;
    RunOnLargeStack([&] {
        ++depth;
        RunOnLargeStack([&] { ++depth; });
    });
    EXPECT_EQ(depth, 2);
}

// Memory mapped where a run's stack was (the system hands the same range out again) is plain
// memory: the address sanitizer, where it is built in, must not take it for the guard zones of
// frames that were on that stack.
TEST(LargeStack, WhatIsMappedWhereTheStackWasReadsAsPlainMemory) {
    const size_t size = size_t(64) << 20;
    RunOnLargeStack([] { EXPECT_EQ(Descend(100), 100); }, size);
    void* at = mmap(nullptr, size + 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(at, MAP_FAILED);
    const char* bytes = static_cast<const char*>(at);
    // memchr reads every byte it is given; the top of the range held the stack's first frames.
    EXPECT_EQ(std::memchr(bytes, 1, size + 4096), nullptr);
    munmap(at, size + 4096);
}

// A limit on the process's memory refuses the usual reservation: the stack is asked for at half
// the size until the system grants one, and work is told what it got. The address sanitizer
// reserves far more than such a limit allows.
TEST(LargeStack, UnderAMemoryLimitASmallerStackIsTakenAndItsSizeTold) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
#else
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit limit {};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = size_t(600) << 20;
        setrlimit(RLIMIT_AS, &limit);
        size_t told = 0;
        RunOnLargeStack([&](size_t bytes) { told = bytes; });
        // 0: a halved stack, told; 1: none, or the full size.
        _exit(told >= MinLargeStackSize && told < LargeStackSize && told <= (size_t(600) << 20) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#endif
}
