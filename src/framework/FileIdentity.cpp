/*
 * Asks the system for a file's device and inode, by path or by open handle, so that different
 * spellings of one path compare equal. Both lookups write the identity only when they return true.
 */
#include "framework/FileIdentity.h"

#include <sys/stat.h>

namespace {

TFileIdentity IdentityOf(const struct stat& info, const std::string& name) {
    TFileIdentity identity;
    identity.Device = static_cast<uint64_t>(info.st_dev);
    identity.Inode = static_cast<uint64_t>(info.st_ino);
    identity.Name = name;
    return identity;
}

} // namespace

bool RegularFileIdentity(const std::string& path, TFileIdentity& identity) {
    if (path.empty()) return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return false;
        identity = IdentityOf(info, "");
        return true;
    }
    const auto slash = path.rfind('/');
    // "out.txt" gives folder "." and "/out.txt" gives "/", as the text before that slash is empty;
    // "a/b.txt" gives "a" and "b.txt".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A missing path ending in a slash leaves no name.
    if (name.empty() || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    identity = IdentityOf(info, name);
    return true;
}

bool HandleFileIdentity(int handle, TFileIdentity& identity) {
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    identity = IdentityOf(info, "");
    return true;
}
