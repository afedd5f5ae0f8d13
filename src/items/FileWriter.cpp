/*
 * Collects written bytes in a memory buffer and passes them to a file or standard output. Write
 * sends an entry through the line-end converter unless ends are kept, Put buffers it or bypasses
 * the buffer, and WriteRaw loops until the system has taken it. Close must come last, because the
 * converter may still hold bytes back.
 */
#include "items/FileWriter.h"

#include "framework/Structure.h"
#include "items/FileHandle.h"
#include "xml/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileWriter::~TFileWriter() {
    try {
        Close();
    } catch (const EError&) {
        // Already closed by Close; a run that skipped it has nobody left to tell.
    }
}

void TFileWriter::Create(const std::string& fileName, size_t bufferSize) {
    // The earlier file gets its remaining bytes first; if that fails, the new one is not opened.
    if (FHandle >= 0) Close();
    // Emptied only once the lock is held, so a file another item still reads keeps its bytes.
    int handle =
        OpenFileHandle(fileName, O_WRONLY | O_CREAT, TFileLock::Exclusive, "Cannot create", FStopCheck);
    struct stat info;
    // Only a regular file is truncated; a pipe or device is written as it is.
    if (::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(handle, 0) != 0) {
        // Saved because close may overwrite errno.
        int error = errno;
        ::close(handle);
        throw EError(FileErrorMessage("Cannot create", fileName, error));
    }
    Start(handle, fileName, false, bufferSize);
}

void TFileWriter::CreateStandardOutput(size_t bufferSize) {
    if (FHandle >= 0) Close();
    Start(STDOUT_FILENO, StandardOutputName, true, bufferSize);
}

void TFileWriter::Start(int handle, const std::string& fileName, bool standardStream, size_t bufferSize) {
    FHandle = handle;
    FOwnsHandle = !standardStream;
    FFileName = fileName;
    FLabel = StreamLabel(fileName, standardStream);
    // At least one byte, so an empty entry never counts as filling the buffer in Put.
    FBuffer.resize(std::max<size_t>(bufferSize, 1));
    FUsed = 0;
    FConverter.Reset(FLineEnds);
}

void TFileWriter::Write(const std::string& data) {
    if (FConverter.LineEnds() == TLineEnds::Keep) {
        Put(data.data(), data.size());
        return;
    }
    FConverted.clear();
    FConverter.Convert(data.data(), data.size(), FConverted);
    Put(FConverted.data(), FConverted.size());
}

void TFileWriter::Put(const char* data, size_t count) {
    // Flushing first keeps the order. With 65536 bytes of buffer and 65000 used, a 1000-byte entry
    // flushes the 65000 and is then buffered.
    if (count > FBuffer.size() - FUsed) Flush();
    if (count >= FBuffer.size()) {
        WriteRaw(data, count);
        return;
    }
    std::memcpy(FBuffer.data() + FUsed, data, count);
    FUsed += count;
}

void TFileWriter::Flush() {
    // Forgotten before writing: after a failure the same bytes are not tried again at Close.
    size_t used = FUsed;
    FUsed = 0;
    WriteRaw(FBuffer.data(), used);
}

void TFileWriter::Close() {
    if (FHandle < 0) return;
    int handle = FHandle;
    try {
        FConverted.clear();
        FConverter.Finish(FConverted);
        Put(FConverted.data(), FConverted.size());
        Flush();
    } catch (...) {
        if (FOwnsHandle) ::close(handle);
        // Marked closed on failure too, so the destructor does not close the same descriptor
        // again.
        FHandle = -1;
        throw;
    }
    FHandle = -1;
    if (FOwnsHandle && ::close(handle) != 0 && errno != EINTR)
        throw EError(StreamErrorMessage("Cannot write to", FLabel, errno));
}

void TFileWriter::WriteRaw(const char* data, size_t count) {
    // A write may take fewer bytes than asked, so the rest is offered again.
    while (count > 0) {
        ssize_t written = ::write(FHandle, data, count);
        if (written < 0 && errno == EINTR) {
            if (FStopCheck) FStopCheck();
            continue;
        }
        // Needs SIGPIPE ignored, as both programs do; otherwise the signal ends the process here.
        if (written < 0 && errno == EPIPE) throw EOutputClosed();
        // A write of 0 bytes counts as an I/O error; retrying it could loop forever.
        if (written <= 0)
            throw EError(StreamErrorMessage("Cannot write to", FLabel, written < 0 ? errno : EIO));
        data += written;
        count -= static_cast<size_t>(written);
    }
}
