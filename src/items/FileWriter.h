#pragma once

#include "framework/LineEndConverter.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Writes a file through a buffer of its own, so that many small entries cost one system call per
// buffer: byte for byte as it is given, or with its line ends rewritten. Errors raise EError with a
// message that names the file.
class TFileWriter {
public:
    static constexpr size_t DefaultBufferSize = 64 * 1024;

    TFileWriter() = default;
    // Closes a file still open, writing what it still holds; an error can no longer be reported
    // there, so a caller that wants to hear of one calls Close.
    ~TFileWriter();
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;

    // Creates the file, or empties an existing one; no other writer or reader of this program may
    // hold it meanwhile.
    void Create(const std::string& fileName, size_t bufferSize = DefaultBufferSize);
    // Writes the process's standard output as it is (a file there is not emptied: the shell's
    // ">" did that, ">>" means to append); it stays open when the writer closes.
    void CreateStandardOutput(size_t bufferSize = DefaultBufferSize);
    // Called when a write or an open that waits (a pipe nobody reads) is interrupted by a signal;
    // may raise to abandon it.
    void SetStopCheck(std::function<void()> check) { FStopCheck = std::move(check); }
    // The line ends of the files opened from now on; Keep until told otherwise.
    void SetLineEnds(TLineEnds ends) { FLineEnds = ends; }
    bool IsOpen() const { return FHandle >= 0; }
    // The path, or "standard output".
    const std::string& FileName() const { return FFileName; }

    // A pipe whose reader went away raises EOutputClosed; other failures EError.
    void Write(const std::string& data);
    // Hands the buffered bytes to the system.
    void Flush();
    // Writes what the line ends held back, flushes and closes; the file is closed even when that
    // fails.
    void Close();

private:
    void Start(int handle, const std::string& fileName, bool standardStream, size_t bufferSize);
    void Put(const char* data, size_t count);
    void WriteRaw(const char* data, size_t count);

    std::function<void()> FStopCheck;
    int FHandle = -1;
    bool FOwnsHandle = false;
    std::string FFileName;
    std::string FLabel; // how messages name it
    std::vector<char> FBuffer;
    size_t FUsed = 0;
    TLineEnds FLineEnds = TLineEnds::Keep;
    TLineEndConverter FConverter;
    std::string FConverted; // an entry with its line ends rewritten, reused for every entry
};
