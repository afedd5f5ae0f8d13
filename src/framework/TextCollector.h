#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Collects the entries of a fold in blocks of about BlockSize and joins them once, into a text of
// exactly their size. Growing one text instead would hold up to twice the input while it
// reallocates; here the joined text is written a block at a time and each block is given back
// once it is copied, so the fold never holds much more than its input.
class TTextCollector {
public:
    static constexpr size_t BlockSize = 1 << 20;

    void Append(const std::string& entry);
    size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    // Moves everything collected into out (its old contents are replaced) and starts afresh.
    void TakeJoined(std::string& out);
    // Forgets everything collected and gives its memory back.
    void Clear();

private:
    std::vector<std::string> FBlocks;
    size_t FSize = 0;
};
