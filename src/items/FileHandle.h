#pragma once

#include <functional>
#include <string>

// What the file items' reader and writer share: opening, the wording of their errors, and the lock
// that keeps a file one of them writes away from the others.

// E.g. "Cannot open file "a.txt": No such file or directory".
std::string FileErrorMessage(const std::string& action, const std::string& fileName, int error);

// How messages name what a reader or writer uses: "file "a.txt"", or a standard stream by its name.
std::string StreamLabel(const std::string& fileName, bool standardStream);
// E.g. "Cannot read standard input: Is a directory".
std::string StreamErrorMessage(const std::string& action, const std::string& label, int error);

// The names messages give the standard streams.
constexpr const char StandardInputName[] = "standard input";
constexpr const char StandardOutputName[] = "standard output";

enum class TFileLock { Shared, Exclusive };

// Opens a file with the flags of open(2) and takes an advisory lock without waiting: shared for a
// reader, exclusive for a writer, so that one item never reads a file while another empties and
// rewrites it. A folder is refused; a file system without locks is used unlocked. Raises EError
// with a message that begins with action and names the file.
//
// A check for a stop request, called when an open that waits (a pipe without a partner) is
// interrupted by a signal, may raise to abandon it.
using TStopCheck = std::function<void()>;
int OpenFileHandle(const std::string& fileName, int flags, TFileLock lock, const std::string& action,
                   const TStopCheck& stopCheck = TStopCheck());
