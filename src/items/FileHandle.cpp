/*
 * Opens files for the reader and writer and words their errors. OpenFileHandle opens first and
 * then lets Refusal test the handle, so the folder test and the lock apply to the very file that
 * was opened; a refused handle is closed before the error is raised.
 */
#include "items/FileHandle.h"

#include "xml/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason a freshly opened handle cannot be used; "" when it can.
std::string Refusal(int handle, TFileLock lock) {
    struct stat info;
    // open(2) accepts a folder for reading, so it has to be turned away here.
    if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    int result;
    do {
        result = ::flock(handle, (lock == TFileLock::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    } while (result < 0 && errno == EINTR);
    // Only EWOULDBLOCK means that another holder has the lock; after any other failure the file is
    // used without one.
    if (result == 0 || errno != EWOULDBLOCK) return "";
    return lock == TFileLock::Exclusive ? "it is open in another item or program"
                                        : "it is being written by another item or program";
}

} // namespace

std::string FileErrorMessage(const std::string& action, const std::string& fileName, int error) {
    return StreamErrorMessage(action, StreamLabel(fileName, false), error);
}

std::string StreamLabel(const std::string& fileName, bool standardStream) {
    return standardStream ? fileName : "file \"" + fileName + "\"";
}

std::string StreamErrorMessage(const std::string& action, const std::string& label, int error) {
    return action + " " + label + ": " + std::strerror(error);
}

int OpenFileHandle(const std::string& fileName, int flags, TFileLock lock, const std::string& action,
                   const TStopCheck& stopCheck) {
    if (fileName.empty()) throw EError(action + " file: no file name given");
    int handle;
    for (;;) {
        // O_CLOEXEC keeps the handle, and the lock tied to it, out of programs started later.
        handle = ::open(fileName.c_str(), flags | O_CLOEXEC, 0666);
        if (handle >= 0 || errno != EINTR) break;
        if (stopCheck) stopCheck();
    }
    if (handle < 0) throw EError(FileErrorMessage(action, fileName, errno));
    std::string refusal = Refusal(handle, lock);
    // The lock lives as long as the handle, so the caller releases it by closing.
    if (refusal.empty()) return handle;
    ::close(handle);
    throw EError(action + " file \"" + fileName + "\": " + refusal);
}
