#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Reads a file front to back through a buffer of its own, so that cutting it into many small pieces
// costs one system call per buffer, not per piece. What it holds besides the piece being cut is at
// most one buffer, whatever the size of the file. Positions are 64-bit.
//
// A piece may be as long as the file (a line without end on an endless device): it is read in
// chunks of at most ChunkSize, and between chunks, and whenever a read that waits is interrupted,
// the stop check is called. A check that raises abandons the read and frees the piece read so
// far. A long piece is never copied while it grows, so memory is the data read so far and at most
// about one chunk more.
//
// Errors raise EError with a message that names the file.
class TFileReader {
public:
    static constexpr size_t DefaultBufferSize = 64 * 1024;
    static constexpr size_t ChunkSize = 1 << 20;
    using TStopCheck = std::function<void()>;

    TFileReader() = default;
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // Opens an existing file read-only; others may read and write it meanwhile, but a file that
    // one of this program's writers holds is refused.
    // A buffer size of 0 is the standard size.
    void Open(const std::string& fileName, size_t bufferSize = 0);
    // Reads the process's standard input, which stays open when the reader closes. A pipe is read
    // as a file is: AtEnd reads ahead when the buffer is empty, so the last piece is told as such.
    void OpenStandardInput(size_t bufferSize = 0);
    // The buffer size of readers opened without one, DefaultBufferSize unless set. Tests make it
    // small, so that short texts cross many buffer edges.
    static void SetStandardBufferSize(size_t size);
    // Called between chunks of a long read; may raise to abandon it.
    void SetStopCheck(TStopCheck check) { FStopCheck = std::move(check); }
    // Told the size of a piece as it grows, a chunk at a time, and before the rest of a file is
    // read whole, the size it will have; may raise to abandon the read.
    using TGrowthCheck = std::function<void(uint64_t bytes)>;
    void SetGrowthCheck(TGrowthCheck check) { FGrowthCheck = std::move(check); }
    void Close();
    bool IsOpen() const { return FHandle >= 0; }
    // The path, or "standard input".
    const std::string& FileName() const { return FFileName; }

    // The number of bytes handed out so far; kept when the reader closes.
    uint64_t Position() const { return FPosition; }
    // The size of a regular file that holds bytes when it was opened; 0 for a pipe, a terminal, a
    // device or an empty file, whose end shows only when it is reached.
    uint64_t Size() const { return FSize; }
    // True when every byte of the file has been handed out.
    bool AtEnd() { return Available() == 0 && !Fill(); }

    // data := the next count bytes; fewer at the end of the file.
    void ReadBlock(size_t count, std::string& data);
    // data := every byte up to the end of the file.
    void ReadToEnd(std::string& data);
    // data := every byte up to and including the first occurrence of terminator (which is not
    // empty), or up to the end of the file when none follows. True when the terminator was found.
    bool ReadPiece(const std::string& terminator, std::string& data);
    // ReadPiece with LF as the terminator. The line ends of a buffer are found in one scan when it
    // is first read from, and each line of it is then handed out from that list.
    bool ReadLine(std::string& data);
    // ReadLine for the common case, inline: the next line lies whole in the buffer and bytes
    // follow it, so that the reader is at its end neither before nor after it. False, having read
    // nothing, in any other case.
    bool ReadLineWithin(std::string& data) {
        if (FStart != FLineCursor || FNextLine >= FLineCount) return false;
        const size_t end = FLineBase + FLineEnds[FNextLine] + 1;
        if (end >= FEnd) return false;
        ++FNextLine;
        // clear and append: cheaper than assign when the string is large enough already.
        data.clear();
        data.append(FBuffer.data() + FStart, end - FStart);
        FPosition += end - FStart;
        FStart = FLineCursor = end;
        return true;
    }

    // The lines of the buffer that ReadLine hands out whole from it: Ends holds the offset from
    // Begin of each of their LFs, and Line is the one the last ReadLine handed out. Generation
    // changes whenever the buffer is read anew.
    struct TBufferLines {
        const char* Begin = nullptr;
        const uint32_t* Ends = nullptr;
        size_t Count = 0;
        size_t Line = 0;
        uint64_t Generation = 0;
    };
    // lines := where the last ReadLine's line lies; false when it did not come whole from the
    // buffer (it began in an earlier buffer, or has no LF) or when anything but ReadLine has read
    // since.
    bool LastLineInBuffer(TBufferLines& lines) const {
        if (FStart != FLineCursor || FNextLine == 0 || FNextLine > FLineCount) return false;
        lines.Begin = FBuffer.data() + FLineBase;
        lines.Ends = FLineEnds.data();
        lines.Count = FLineCount;
        lines.Line = FNextLine - 1;
        lines.Generation = FGeneration;
        return true;
    }

private:
    void Start(int handle, const std::string& fileName, bool standardStream, size_t bufferSize);
    size_t Available() const { return FEnd - FStart; }
    // Refills an empty buffer; false at the end of the file.
    bool Fill();
    size_t ReadRaw(char* into, size_t count);
    // Moves count buffered bytes to the end of data.
    void Take(std::string& data, size_t count);
    // Appends up to count bytes to data straight from the file, bypassing the buffer.
    bool ReadDirect(std::string& data, size_t count);
    // A terminator that began at the end of data and goes on in the buffer: 1 found (and taken),
    // 0 none, -1 the buffer ends before it can be told.
    int FinishSplitTerminator(const std::string& terminator, std::string& data);
    bool ReadPieceFromFile(const std::string& terminator, std::string& data);
    // Takes the buffered bytes up to and including the terminator, or all of them; true when the
    // terminator was found.
    bool TakeUpToTerminator(const std::string& terminator, std::string& data);
    void CheckStop();
    void IndexLines();

    TStopCheck FStopCheck;
    int FHandle = -1;
    bool FOwnsHandle = false;
    std::string FFileName;
    std::string FLabel; // how messages name it
    std::vector<char> FBuffer;
    size_t FStart = 0;
    size_t FEnd = 0;
    bool FEndOfFile = false;
    uint64_t FPosition = 0;
    uint64_t FSize = 0;
    TGrowthCheck FGrowthCheck;
    // The line ends of the buffer from FLineBase to FIndexEnd, as offsets from FLineBase, valid
    // while FStart is FLineCursor (where the last line handed out from them ended). At most
    // MaxIndexedLines are held at a time, so that the list takes no more memory than the buffer
    // however short its lines.
    static constexpr size_t MaxIndexedLines = 16 * 1024;
    std::vector<uint32_t> FLineEnds;
    size_t FLineBase = 0;
    size_t FIndexEnd = 0;
    size_t FLineCount = 0;
    size_t FNextLine = 0;
    size_t FLineCursor = NoCursor;
    uint64_t FGeneration = 0;
    static constexpr size_t NoCursor = ~size_t(0);
};
