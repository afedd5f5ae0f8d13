#pragma once

#include <cstdint>
#include <string>

// What the items of one run may hold together, by default: a quarter of the machine's memory.
uint64_t DefaultMemoryLimit();
// A size as a limit is given: whole units where it has them ("6 GiB", "512 MiB", "100 bytes"),
// else three figures ("1.50 GiB").
std::string MemorySizeText(uint64_t bytes);
// Reads a size as a user writes one: digits, then nothing (bytes) or one of K, M, G, T (binary
// units, any letter case, an optional "iB" or "B" after it). False for anything else, 0 and
// values beyond 2^63.
bool ParseMemorySize(const std::string& text, uint64_t& bytes);
