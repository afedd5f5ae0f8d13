#include "xml/SafeWrite.h"

#include "xml/Errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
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

// ".NAME.stw." and six characters beside the target, which mkstemp makes unique.
std::string TempNameBeside(const std::string& target) {
    return FolderOf(target) + "/." + BaseNameOf(target) + "." + std::string(6, 'X');
}

// Six characters of the kind mkstemp uses in place of the trailing Xs.
void MakeUnique(std::string& temp, std::mt19937& random) {
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof Letters - 2);
    for (size_t i = temp.size() - 6; i < temp.size(); ++i)
        temp[i] = Letters[pick(random)];
}

// Puts the text into a fresh file with the permissions the target is to have, and onto the disk:
// 0, or the errno of what failed.
int FillFile(int fd, const std::string& target, const std::string& text) {
    struct stat old {};
    // The new file keeps the old one's permissions; a new one gets the usual ones.
    if (::stat(target.c_str(), &old) == 0)
        fchmod(fd, old.st_mode & 07777);
    else
        fchmod(fd, 0666 & ~CurrentUmask());
    return WriteAll(fd, text) && fsync(fd) == 0 ? 0 : errno;
}

// Closes the temporary and, when all went well so far, renames it over the target; after a
// failure it is removed and the target is left as it was.
void ReplaceTarget(int fd, const std::string& temp, const std::string& target, const std::string& fileName,
                   int error) {
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error == 0) return;
    ::unlink(temp.c_str());
    SaveFailed(fileName, error);
}

void WriteThroughNamedFile(const std::string& fileName, const std::string& target, const std::string& text) {
    std::string temp = TempNameBeside(target);
    const int fd = mkstemp(temp.data());
    if (fd < 0) SaveFailed(fileName, errno);
    ReplaceTarget(fd, temp, target, fileName, FillFile(fd, target, text));
}

// Gives a complete unnamed file a name beside the target: through /proc, or by the descriptor
// itself where the process may (AT_EMPTY_PATH). "" where neither works here.
std::string NameUnnamedFile(int fd, const std::string& target) {
    const std::string byProc = "/proc/self/fd/" + std::to_string(fd);
    std::mt19937 random(std::random_device{}());
    std::string temp = TempNameBeside(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        MakeUnique(temp, random);
        if (::linkat(AT_FDCWD, byProc.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return temp;
        if (errno != EEXIST && ::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0) return temp;
        if (errno != EEXIST) return "";
    }
    return "";
}

// The text goes into a file without a name, which a kill in the middle of the save leaves nowhere;
// it is named only once complete and on disk, and renamed over the target at once. False, having
// changed nothing, where the file system cannot make such a file or it cannot be named here.
bool WriteThroughUnnamedFile(const std::string& fileName, const std::string& target,
                             const std::string& text) {
    const int fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
        SaveFailed(fileName, errno);
    }
    const int error = FillFile(fd, target, text);
    if (error != 0) {
        ::close(fd);
        SaveFailed(fileName, error);
    }
    const std::string temp = NameUnnamedFile(fd, target);
    if (temp.empty()) {
        ::close(fd);
        return false;
    }
    ReplaceTarget(fd, temp, target, fileName, 0);
    return true;
}

} // namespace

void WriteFileAtomically(const std::string& fileName, const std::string& text) {
    WriteFileAtomically(fileName, text, TTempFile::Unnamed);
}

TTempFile WriteFileAtomically(const std::string& fileName, const std::string& text, TTempFile first) {
    const std::string target = SaveTarget(fileName);
    if (first == TTempFile::Unnamed && WriteThroughUnnamedFile(fileName, target, text))
        return TTempFile::Unnamed;
    WriteThroughNamedFile(fileName, target, text);
    return TTempFile::Named;
}
