#include "items/FileReader.h"

#include "items/FileHandle.h"
#include "items/LineIndex.h"
#include "xml/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A read that large goes straight into the piece; the cap keeps a huge block length on a small file
// from reserving memory the file never fills.
constexpr size_t DirectReadLimit = TFileReader::ChunkSize;

// A piece that may grow without bound (a line without end on an endless device). A string grows by
// copying itself into a larger one, which needs twice its memory: once the piece is a chunk long,
// its front goes into blocks of memory of their own instead, and at the end the blocks are copied
// into the piece one by one, each given back to the system as soon as it is copied. So the memory
// is the piece read so far and about one chunk more. A piece abandoned by an error or a stop frees
// all it held.
class TLongPiece {
public:
    // keep: how many bytes at the end of the piece must stay in the string (the start of a
    // terminator that the next bytes may complete).
    TLongPiece(std::string& data, size_t keep, const TFileReader::TStopCheck& stopCheck,
               const TFileReader::TGrowthCheck& growthCheck)
        : FData(data), FKeep(keep), FStopCheck(stopCheck), FGrowthCheck(growthCheck) {
        FData.clear();
    }
    ~TLongPiece() {
        for (auto& block : FBlocks)
            munmap(block.first, block.second);
        if (!FDone) std::string().swap(FData);
    }
    TLongPiece(const TLongPiece&) = delete;
    TLongPiece& operator=(const TLongPiece&) = delete;

    // Called before up to count bytes are appended to the string.
    void MakeRoom(size_t count) {
        const size_t total = FSpilled + FData.size();
        if (total >= FCheckedAt + TFileReader::ChunkSize) {
            FCheckedAt = total;
            if (FStopCheck) FStopCheck();
            if (FGrowthCheck) FGrowthCheck(total + count);
        }
        if (FData.size() + count > FData.capacity() && FData.size() >= TFileReader::ChunkSize) Spill();
    }
    // Puts the piece together in the string.
    void Finish() {
        FDone = true;
        if (FBlocks.empty()) return;
        std::string whole;
        whole.reserve(FSpilled + FData.size());
        for (auto& block : FBlocks) {
            whole.append(static_cast<const char*>(block.first), block.second);
            munmap(block.first, block.second);
            block.first = nullptr;
        }
        FBlocks.clear();
        whole.append(FData);
        FData.swap(whole);
    }

private:
    void Spill() {
        const size_t size = FData.size() - std::min(FKeep, FData.size());
        void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        std::memcpy(block, FData.data(), size);
        FBlocks.emplace_back(block, size);
        FSpilled += size;
        FData.erase(0, size);
    }

    std::string& FData;
    size_t FKeep;
    const TFileReader::TStopCheck& FStopCheck;
    const TFileReader::TGrowthCheck& FGrowthCheck;
    std::vector<std::pair<void*, size_t>> FBlocks;
    size_t FSpilled = 0;
    size_t FCheckedAt = 0;
    bool FDone = false;
};

// Whether the size bytes at at equal terminator. A plain loop: terminators are short, and a call to
// memcmp per candidate costs more than the comparison.
bool SameBytes(const char* at, const char* terminator, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (at[i] != terminator[i]) return false;
    return true;
}

// The first full occurrence of terminator in [begin, begin + length); none when there is none.
const char* FindTerminator(const char* begin, size_t length, const std::string& terminator) {
    size_t size = terminator.size();
    if (length < size) return nullptr;
    const char* last = begin + (length - size);
    const char first = terminator[0];
    for (const char* at = begin; at <= last; ++at) {
        at = static_cast<const char*>(std::memchr(at, first, static_cast<size_t>(last - at) + 1));
        if (!at) return nullptr;
        if (SameBytes(at + 1, terminator.data() + 1, size - 1)) return at;
    }
    return nullptr;
}

size_t StandardBufferSize = TFileReader::DefaultBufferSize;

} // namespace

void TFileReader::SetStandardBufferSize(size_t size) {
    StandardBufferSize = size ? size : DefaultBufferSize;
}

TFileReader::~TFileReader() {
    Close();
}

void TFileReader::Open(const std::string& fileName, size_t bufferSize) {
    Close();
    const int handle = OpenFileHandle(fileName, O_RDONLY, TFileLock::Shared, "Cannot open", FStopCheck);
    Start(handle, fileName, false, bufferSize);
}

void TFileReader::OpenStandardInput(size_t bufferSize) {
    Close();
    Start(STDIN_FILENO, StandardInputName, true, bufferSize);
}

void TFileReader::Start(int handle, const std::string& fileName, bool standardStream, size_t bufferSize) {
    FHandle = handle;
    FOwnsHandle = !standardStream;
    FFileName = fileName;
    FLabel = StreamLabel(fileName, standardStream);
    FBuffer.resize(bufferSize ? bufferSize : StandardBufferSize);
    FStart = FEnd = 0;
    FEndOfFile = false;
    FPosition = 0;
    FLineCursor = NoCursor;
    struct stat info;
    FSize = ::fstat(FHandle, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
                ? static_cast<uint64_t>(info.st_size)
                : 0;
}

void TFileReader::Close() {
    if (FHandle < 0) return;
    if (FOwnsHandle) ::close(FHandle);
    FHandle = -1;
    FStart = FEnd = 0;
    FLineCursor = NoCursor;
}

bool TFileReader::Fill() {
    if (FEndOfFile) return false;
    size_t count = ReadRaw(FBuffer.data(), FBuffer.size());
    FStart = 0;
    FEnd = count;
    FEndOfFile = count == 0;
    FLineCursor = NoCursor;
    ++FGeneration;
    return count > 0;
}

void TFileReader::CheckStop() {
    if (FStopCheck) FStopCheck();
}

size_t TFileReader::ReadRaw(char* into, size_t count) {
    ssize_t result;
    for (;;) {
        result = ::read(FHandle, into, count);
        if (result >= 0 || errno != EINTR) break;
        // A read that waits (a pipe, a terminal) is interrupted by the signals that stop a run.
        CheckStop();
    }
    if (result < 0) throw EError(StreamErrorMessage("Cannot read", FLabel, errno));
    return static_cast<size_t>(result);
}

void TFileReader::Take(std::string& data, size_t count) {
    data.append(FBuffer.data() + FStart, count);
    FStart += count;
    FPosition += count;
}

bool TFileReader::ReadDirect(std::string& data, size_t count) {
    size_t before = data.size();
    data.resize(before + std::min(count, DirectReadLimit));
    size_t got = ReadRaw(&data[before], data.size() - before);
    data.resize(before + got);
    FPosition += got;
    FEndOfFile = got == 0;
    return got > 0;
}

void TFileReader::ReadBlock(size_t count, std::string& data) {
    TLongPiece piece(data, 0, FStopCheck, FGrowthCheck);
    for (size_t got = 0; got < count;) {
        const size_t wanted = count - got;
        if (Available() == 0) {
            if (FEndOfFile) break;
            if (wanted >= FBuffer.size()) {
                piece.MakeRoom(std::min(wanted, DirectReadLimit));
                const size_t before = data.size();
                if (!ReadDirect(data, wanted)) break;
                got += data.size() - before;
                continue;
            }
            if (!Fill()) break;
        }
        const size_t taken = std::min(wanted, Available());
        piece.MakeRoom(taken);
        Take(data, taken);
        got += taken;
    }
    piece.Finish();
}

void TFileReader::ReadToEnd(std::string& data) {
    TLongPiece piece(data, 0, FStopCheck, FGrowthCheck);
    // A file's size tells how much to hold; a pipe or a device tells none.
    if (FSize > FPosition) {
        if (FGrowthCheck) FGrowthCheck(FSize - FPosition);
        data.reserve(static_cast<size_t>(FSize - FPosition));
    }
    Take(data, Available());
    while (!FEndOfFile) {
        if (data.size() == data.capacity()) {
            // Full, as when it holds the whole file its size told: the end is found through the
            // buffer, so that the piece grows (and spills) only for bytes that really come.
            if (!Fill()) break;
            piece.MakeRoom(Available());
            Take(data, Available());
            continue;
        }
        const size_t room = data.capacity() - data.size();
        piece.MakeRoom(std::min(room, DirectReadLimit));
        if (!ReadDirect(data, room)) break;
    }
    piece.Finish();
}

int TFileReader::FinishSplitTerminator(const std::string& terminator, std::string& data) {
    // The earliest start lies furthest back, so try the longest head first.
    size_t longest = std::min(terminator.size() - 1, data.size());
    for (size_t head = longest; head > 0; --head) {
        if (std::memcmp(data.data() + data.size() - head, terminator.data(), head) != 0) continue;
        size_t rest = terminator.size() - head;
        size_t seen = std::min(rest, Available());
        if (std::memcmp(FBuffer.data() + FStart, terminator.data() + head, seen) != 0) continue;
        if (seen < rest) return -1;
        Take(data, rest);
        return 1;
    }
    return 0;
}

bool TFileReader::ReadPiece(const std::string& terminator, std::string& data) {
    // Most pieces lie wholly in the buffer: one search, one copy.
    const char* begin = FBuffer.data() + FStart;
    if (const char* found = FindTerminator(begin, Available(), terminator)) {
        const size_t length = static_cast<size_t>(found - begin) + terminator.size();
        // clear and append: cheaper than assign when the buffer is large enough already.
        data.clear();
        data.append(begin, length);
        FStart += length;
        FPosition += length;
        return true;
    }
    return ReadPieceFromFile(terminator, data);
}

bool TFileReader::ReadLine(std::string& data) {
    // A new buffer, or the line ends found so far are used up and more of the buffer is to scan.
    if (FStart != FLineCursor || (FNextLine >= FLineCount && FIndexEnd < FEnd)) {
        if (Available() == 0 && !Fill()) {
            data.clear();
            return false;
        }
        IndexLines();
    }
    if (FNextLine < FLineCount) {
        const size_t end = FLineBase + FLineEnds[FNextLine++] + 1;
        data.clear();
        data.append(FBuffer.data() + FStart, end - FStart);
        FPosition += end - FStart;
        FStart = FLineCursor = end;
        return true;
    }
    // The rest of the buffer holds no line end: the line goes on in the next buffers.
    FNextLine = FLineCount + 1;
    static const std::string LineFeed = "\n";
    return ReadPieceFromFile(LineFeed, data);
}

void TFileReader::IndexLines() {
    const size_t room = std::min(FBuffer.size(), MaxIndexedLines);
    if (FLineEnds.size() < room) FLineEnds.resize(room);
    FLineBase = FStart;
    size_t scanned = 0;
    FLineCount =
        LineIndex::FindLineEnds(FBuffer.data() + FStart, Available(), FLineEnds.data(), room, scanned);
    FIndexEnd = FStart + scanned;
    FNextLine = 0;
    FLineCursor = FStart;
    ++FGeneration;
}

bool TFileReader::ReadPieceFromFile(const std::string& terminator, std::string& data) {
    TLongPiece piece(data, terminator.size() - 1, FStopCheck, FGrowthCheck);
    bool found = false;
    while (!found && (Available() > 0 || Fill())) {
        piece.MakeRoom(Available());
        found = TakeUpToTerminator(terminator, data);
    }
    piece.Finish();
    return found;
}

bool TFileReader::TakeUpToTerminator(const std::string& terminator, std::string& data) {
    int split = data.empty() ? 0 : FinishSplitTerminator(terminator, data);
    if (split > 0) return true;
    if (split == 0) {
        const char* begin = FBuffer.data() + FStart;
        if (const char* found = FindTerminator(begin, Available(), terminator)) {
            Take(data, static_cast<size_t>(found - begin) + terminator.size());
            return true;
        }
    }
    Take(data, Available());
    return false;
}
