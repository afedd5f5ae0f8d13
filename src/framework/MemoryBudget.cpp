/*
 * Derives a default limit from the machine's physical pages and converts limits between bytes and
 * text, in steps of 1024.
 */
#include "framework/MemoryBudget.h"

#include "framework/ReadProgress.h"

#include <cctype>
#include <unistd.h>

namespace {

constexpr uint64_t FallbackMemory = uint64_t(4) << 30;

// The exponent of 1024 a unit letter stands for; -1 for none.
int UnitPower(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'K': return 1;
    case 'M': return 2;
    case 'G': return 3;
    case 'T': return 4;
    }
    return -1;
}

} // namespace

uint64_t DefaultMemoryLimit() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a figure it cannot tell; the limit is then 1 GiB, a quarter of
    // FallbackMemory.
    if (pages <= 0 || pageSize <= 0) return FallbackMemory / 4;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / 4;
}

std::string MemorySizeText(uint64_t bytes) {
    static const char* const Units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    int unit = 0;
    uint64_t whole = bytes;
    // Divides only while nothing is lost: 6 GiB ends as 6, while 1536 MiB stops at 1536 and goes
    // to ByteCountText as "1.50 GiB".
    while (unit < 4 && whole >= 1024 && whole % 1024 == 0) {
        whole /= 1024;
        ++unit;
    }
    if (whole < 1024 || unit == 4) return std::to_string(whole) + " " + Units[unit];
    return ByteCountText(static_cast<double>(bytes));
}

bool ParseMemorySize(const std::string& text, uint64_t& bytes) {
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    // Nineteen digits always fit in 64 bits, so stoull cannot throw for range; leading zeros count
    // as digits too.
    if (digits == 0 || digits > 19) return false;
    const uint64_t number = std::stoull(text.substr(0, digits));
    std::string unit = text.substr(digits);
    int power = 0;
    if (!unit.empty()) {
        power = UnitPower(unit[0]);
        const std::string rest = unit.substr(1);
        if (power < 0 || !(rest.empty() || rest == "B" || rest == "iB" || rest == "b" || rest == "ib"))
            return false;
    }
    const uint64_t limit = uint64_t(1) << 63;
    uint64_t value = number;
    for (int i = 0; i < power; ++i) {
        // Tested before multiplying, so the product cannot wrap. "8388608T" reaches 2^53 before
        // its last step and ends at exactly 2^63, which is accepted; "8388609T" fails here.
        if (value > limit / 1024) return false;
        value *= 1024;
    }
    if (value == 0 || value > limit) return false;
    bytes = value;
    return true;
}
