#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The Large file item's reader as it cuts today, kept apart from items/FileReader so that a change
// there is measured against it: a file read front to back through a buffer of its own, cut into
// blocks of a fixed length or into pieces that end at a terminator. Only what the Large file item
// uses to read a file is here: no standard input, no stop or growth checks, no spilling of long
// pieces into blocks of their own (the pieces the tests cut are far below a chunk; the spilling
// changes where a long piece waits, not which bytes it gets).
//
// Errors raise EError with a message that names the file.
class TReferenceReader {
public:
    static constexpr size_t DefaultBufferSize = 64 * 1024;
    // A read that large goes straight into the piece.
    static constexpr size_t DirectReadLimit = 1 << 20;

    TReferenceReader() = default;
    ~TReferenceReader();
    TReferenceReader(const TReferenceReader&) = delete;
    TReferenceReader& operator=(const TReferenceReader&) = delete;

    void Open(const std::string& fileName, size_t bufferSize = DefaultBufferSize);
    void Close();
    bool IsOpen() const { return FHandle >= 0; }

    // The number of bytes handed out so far; kept when the reader closes.
    uint64_t Position() const { return FPosition; }
    // The size of a regular file that holds bytes when it was opened; 0 otherwise.
    uint64_t Size() const { return FSize; }
    // True when every byte of the file has been handed out.
    bool AtEnd();

    // data := the next count bytes; fewer at the end of the file.
    void ReadBlock(size_t count, std::string& data);
    // data := every byte up to and including the first occurrence of terminator (which is not
    // empty), or up to the end of the file when none follows. True when the terminator was found.
    bool ReadPiece(const std::string& terminator, std::string& data);

private:
    size_t Available() const { return FEnd - FStart; }
    bool Fill();
    size_t ReadRaw(char* into, size_t count);
    void Take(std::string& data, size_t count);
    bool ReadDirect(std::string& data, size_t count);
    // A terminator that began at the end of data and goes on in the buffer: 1 found (and taken),
    // 0 none, -1 the buffer ends before it can be told.
    int FinishSplitTerminator(const std::string& terminator, std::string& data);
    bool ReadPieceFromFile(const std::string& terminator, std::string& data);
    bool TakeUpToTerminator(const std::string& terminator, std::string& data);

    int FHandle = -1;
    std::string FLabel;
    std::vector<char> FBuffer;
    size_t FStart = 0;
    size_t FEnd = 0;
    bool FEndOfFile = false;
    uint64_t FPosition = 0;
    uint64_t FSize = 0;
};
