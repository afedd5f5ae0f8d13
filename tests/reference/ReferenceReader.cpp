/*
 * Reads a file through a buffer and cuts it into fixed blocks or pieces that end at a terminator.
 * The unread bytes are the window from FStart to FEnd; Fill overwrites the buffer from its front,
 * so it is called once the window is empty. ReadBlock and ReadPiece move bytes into the caller's
 * string and count them in FPosition. A piece that runs past the window is gathered over several
 * fills, and its terminator may be cut in two by the edge of a fill. A read of zero bytes sets
 * FEndOfFile, which holds until the next Open.
 */
#include "reference/ReferenceReader.h"

#include "items/FileHandle.h"
#include "xml/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SameBytes(const char* at, const char* terminator, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (at[i] != terminator[i]) return false;
    return true;
}

// The first full occurrence of terminator in [begin, begin + length); none when there is none.
const char* FindTerminator(const char* begin, size_t length, const std::string& terminator) {
    size_t size = terminator.size();
    if (length < size) return nullptr;
    // The last place where a whole terminator still fits: 10 bytes and a terminator of 3 give
    // begin + 7. It bounds the memchr too, so SameBytes stays inside the window.
    const char* last = begin + (length - size);
    const char first = terminator[0];
    for (const char* at = begin; at <= last; ++at) {
        at = static_cast<const char*>(std::memchr(at, first, static_cast<size_t>(last - at) + 1));
        if (!at) return nullptr;
        if (SameBytes(at + 1, terminator.data() + 1, size - 1)) return at;
    }
    return nullptr;
}

} // namespace

TReferenceReader::~TReferenceReader() {
    Close();
}

void TReferenceReader::Open(const std::string& fileName, size_t bufferSize) {
    Close();
    FHandle = OpenFileHandle(fileName, O_RDONLY, TFileLock::Shared, "Cannot open");
    FLabel = StreamLabel(fileName, false);
    // With a buffer of 0 bytes read would return 0, which Fill takes for the end of the file.
    FBuffer.resize(std::max<size_t>(bufferSize, 1));
    FStart = FEnd = 0;
    FEndOfFile = false;
    FPosition = 0;
    struct stat info;
    FSize = ::fstat(FHandle, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
                ? static_cast<uint64_t>(info.st_size)
                : 0;
}

void TReferenceReader::Close() {
    if (FHandle < 0) return;
    ::close(FHandle);
    FHandle = -1;
    FStart = FEnd = 0;
}

bool TReferenceReader::AtEnd() {
    return Available() == 0 && !Fill();
}

bool TReferenceReader::Fill() {
    if (FEndOfFile) return false;
    size_t count = ReadRaw(FBuffer.data(), FBuffer.size());
    FStart = 0;
    FEnd = count;
    FEndOfFile = count == 0;
    return count > 0;
}

size_t TReferenceReader::ReadRaw(char* into, size_t count) {
    ssize_t result;
    do
        result = ::read(FHandle, into, count);
    while (result < 0 && errno == EINTR);
    if (result < 0) throw EError(StreamErrorMessage("Cannot read", FLabel, errno));
    return static_cast<size_t>(result);
}

void TReferenceReader::Take(std::string& data, size_t count) {
    data.append(FBuffer.data() + FStart, count);
    FStart += count;
    FPosition += count;
}

bool TReferenceReader::ReadDirect(std::string& data, size_t count) {
    size_t before = data.size();
    // Grows data by 1 MiB at most and then shrinks it to what arrived, so a block length of
    // 2000000000 on a 10 byte file does not allocate the whole length.
    data.resize(before + std::min(count, DirectReadLimit));
    size_t got = ReadRaw(&data[before], data.size() - before);
    data.resize(before + got);
    FPosition += got;
    FEndOfFile = got == 0;
    return got > 0;
}

void TReferenceReader::ReadBlock(size_t count, std::string& data) {
    data.clear();
    for (size_t got = 0; got < count;) {
        const size_t wanted = count - got;
        if (Available() == 0) {
            if (FEndOfFile) break;
            // The window is empty here, so going around the buffer keeps the bytes in order. With
            // a 4 byte buffer, 3 bytes waiting and a count of 10, those 3 are taken first, then up
            // to 7 are read straight into data.
            if (wanted >= FBuffer.size()) {
                const size_t before = data.size();
                if (!ReadDirect(data, wanted)) break;
                got += data.size() - before;
                continue;
            }
            if (!Fill()) break;
        }
        const size_t taken = std::min(wanted, Available());
        Take(data, taken);
        got += taken;
    }
}

int TReferenceReader::FinishSplitTerminator(const std::string& terminator, std::string& data) {
    // The earliest start lies furthest back, so the longest head is tried first.
    size_t longest = std::min(terminator.size() - 1, data.size());
    // With terminator "aab", data "xaa" and "ab" in the buffer, head 2 fails because "a" is not
    // "b"; head 1 then fits and data becomes "xaaab".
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

bool TReferenceReader::ReadPiece(const std::string& terminator, std::string& data) {
    const char* begin = FBuffer.data() + FStart;
    if (const char* found = FindTerminator(begin, Available(), terminator)) {
        const size_t length = static_cast<size_t>(found - begin) + terminator.size();
        data.assign(begin, length);
        FStart += length;
        FPosition += length;
        return true;
    }
    return ReadPieceFromFile(terminator, data);
}

bool TReferenceReader::ReadPieceFromFile(const std::string& terminator, std::string& data) {
    data.clear();
    bool found = false;
    while (!found && (Available() > 0 || Fill()))
        found = TakeUpToTerminator(terminator, data);
    return found;
}

bool TReferenceReader::TakeUpToTerminator(const std::string& terminator, std::string& data) {
    int split = data.empty() ? 0 : FinishSplitTerminator(terminator, data);
    if (split > 0) return true;
    // At -1 the buffer holds fewer bytes than the terminator still needs, so no whole terminator
    // fits in it either and the search is skipped. The bytes move into data, where the next round
    // can match a longer head.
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
