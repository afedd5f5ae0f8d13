#include "framework/LargeStack.h"

#include <exception>
#include <sys/mman.h>
#include <sys/resource.h>
#include <ucontext.h>
#include <unistd.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRANDWISE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define STRANDWISE_ASAN 1
#endif

#ifdef STRANDWISE_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// What the stack's entry function needs; makecontext passes no pointer portably.
struct TFiber {
    const std::function<void(size_t)>* Work = nullptr;
    size_t Size = 0;
    std::exception_ptr Error;
    ucontext_t Caller{};
    ucontext_t Own{};
    // The caller's stack as the address sanitizer knows it.
    const void* CallerBottom = nullptr;
    size_t CallerSize = 0;
};

thread_local TFiber* CurrentFiber = nullptr;

// Tells the address sanitizer which stack is about to be used, and then that the switch is done.
void StartSwitch([[maybe_unused]] void** fakeStack, [[maybe_unused]] const void* bottom,
                 [[maybe_unused]] size_t size) {
#ifdef STRANDWISE_ASAN
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#endif
}

void FinishSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] const void** oldBottom,
                  [[maybe_unused]] size_t* oldSize) {
#ifdef STRANDWISE_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, oldBottom, oldSize);
#endif
}

void FiberEntry() {
    TFiber& fiber = *CurrentFiber;
    FinishSwitch(nullptr, &fiber.CallerBottom, &fiber.CallerSize);
    try {
        (*fiber.Work)(fiber.Size);
    } catch (...) {
        // Unwinding must stop on this stack: there is no frame beyond the entry to go to.
        fiber.Error = std::current_exception();
    }
    // This stack is left for good, so the sanitizer need keep no fake frames of it.
    StartSwitch(nullptr, fiber.CallerBottom, fiber.CallerSize);
    swapcontext(&fiber.Own, &fiber.Caller);
}

// The reservation: one guard page below the stack, so that an overflow faults instead of
// writing into whatever lies there.
class TReservation {
public:
    explicit TReservation(size_t size) {
        for (;; size /= 2) {
            FSize = size + Page();
            void* at = mmap(nullptr, FSize, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (at != MAP_FAILED) {
                FBase = static_cast<char*>(at);
                mprotect(FBase, Page(), PROT_NONE);
                return;
            }
            if (size / 2 < MinLargeStackSize) return;
        }
    }
    ~TReservation() {
        if (!FBase) return;
        ForgetFrames();
        munmap(FBase, FSize);
    }
    TReservation(const TReservation&) = delete;
    TReservation& operator=(const TReservation&) = delete;

    bool Ok() const { return FBase != nullptr; }
    char* Bottom() const { return FBase + Page(); }
    size_t Size() const { return FSize - Page(); }

private:
    static size_t Page() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }
    // The entry's frame never returns, so the address sanitizer still marks its guard zones
    // when the stack goes; whatever is mapped here next (a file, say) would be reported as
    // overrunning them. Only pages the stack used can hold marks: clearing all of a large
    // reservation would write its whole shadow at every run.
    void ForgetFrames() const {
#ifdef STRANDWISE_ASAN
        const size_t page = Page();
        std::vector<unsigned char> resident(FSize / page);
        size_t first = 0;
        if (mincore(FBase, FSize, resident.data()) == 0)
            while (first < resident.size() && !(resident[first] & 1))
                ++first;
        if (first < resident.size())
            __asan_unpoison_memory_region(FBase + first * page, FSize - first * page);
#endif
    }
    char* FBase = nullptr;
    size_t FSize = 0;
};

// What may be used of the caller's own stack: half of what the system lets a stack grow to, of
// which an unknown part is in use already.
size_t CallersStack() {
    struct rlimit limit {};
    const size_t usual = size_t(8) << 20;
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return usual / 2;
    return static_cast<size_t>(limit.rlim_cur) / 2;
}

} // namespace

void RunOnLargeStack(const std::function<void()>& work, size_t size) {
    RunOnLargeStack([&work](size_t) { work(); }, size);
}

void RunOnLargeStack(const std::function<void(size_t)>& work, size_t size) {
    if (CurrentFiber) {
        // Already on such a stack: work goes on in place, with about what is left of it.
        work(CurrentFiber->Size / 2);
        return;
    }
    TReservation stack(size);
    if (!stack.Ok()) {
        work(CallersStack());
        return;
    }
    TFiber fiber;
    fiber.Work = &work;
    fiber.Size = stack.Size();
    if (getcontext(&fiber.Own) != 0) {
        work(CallersStack());
        return;
    }
    fiber.Own.uc_stack.ss_sp = stack.Bottom();
    fiber.Own.uc_stack.ss_size = stack.Size();
    fiber.Own.uc_link = nullptr;
    makecontext(&fiber.Own, FiberEntry, 0);
    CurrentFiber = &fiber;
    void* fakeStack = nullptr;
    StartSwitch(&fakeStack, stack.Bottom(), stack.Size());
    swapcontext(&fiber.Caller, &fiber.Own);
    FinishSwitch(fakeStack, nullptr, nullptr);
    CurrentFiber = nullptr;
    if (fiber.Error) std::rethrow_exception(fiber.Error);
}
