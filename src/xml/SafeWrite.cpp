#include "xml/SafeWrite.h"

#include "xml/Errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More links than this in a row are a loop, as the system itself counts.
constexpr int MaxLinkSteps = 40;

std::string FolderOf(const std::string& fileName) {
    auto slash = fileName.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fileName.substr(0, slash);
}

std::string BaseNameOf(const std::string& fileName) {
    auto slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

[[noreturn]] void SaveFailed(const std::string& fileName, const std::string& reason) {
    throw EError("Could not save \"" + fileName + "\": " + reason);
}

[[noreturn]] void SaveFailed(const std::string& fileName, int error) {
    SaveFailed(fileName, std::strerror(error));
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a pipe, not a regular file; it was left as it was";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file; it was left as it was";
    return "it is a device, not a regular file; it was left as it was";
}

// The file the name stands for once every symbolic link is followed; the name itself when it
// does not exist yet.
std::string SaveTarget(const std::string& fileName) {
    std::string path = fileName;
    for (int step = 0; step < MaxLinkSteps; ++step) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) return path;
            SaveFailed(fileName, errno);
        }
        if (S_ISREG(info.st_mode)) return path;
        if (!S_ISLNK(info.st_mode)) SaveFailed(fileName, KindOf(info.st_mode));
        std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) SaveFailed(fileName, errno);
        target.resize(static_cast<size_t>(length));
        path = !target.empty() && target[0] == '/' ? target : FolderOf(path) + "/" + target;
    }
    SaveFailed(fileName, std::strerror(ELOOP));
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

void WriteFileAtomically(const std::string& fileName, const std::string& text) {
    const std::string target = SaveTarget(fileName);
    // mkstemp replaces the trailing six characters of the name with a unique part.
    std::string temp = FolderOf(target) + "/." + BaseNameOf(target) + "." + std::string(6, 'X');
    int fd = mkstemp(temp.data());
    if (fd < 0) SaveFailed(fileName, errno);
    struct stat old {};
    // The new file keeps the old one's permissions; a new one gets the usual ones.
    if (::stat(target.c_str(), &old) == 0)
        fchmod(fd, old.st_mode & 07777);
    else
        fchmod(fd, 0666 & ~CurrentUmask());
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SaveFailed(fileName, error);
    }
}
