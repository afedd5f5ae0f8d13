// Saving by an unnamed temporary file and by a named one, where the file system makes no unnamed
// one: either way the folder ends with the target alone, holding the new text with the old
// permissions, and a failed save leaves the old file as it was.
#include "xml/SafeWrite.h"
#include "TempFolder.h"
#include "TestNames.h"
#include "xml/Errors.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TTempCase {
    std::string Name;
    TTempFile First;
};

void PrintTo(const TTempCase& c, std::ostream* out) {
    *out << c.Name;
}

class SafeWrite : public ::testing::TestWithParam<TTempCase> {
protected:
    TTempFile Save(const std::string& path, const std::string& text) {
        return WriteFileAtomically(path, text, GetParam().First);
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    mode_t ModeOf(const std::string& path) const {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }
    TTempFolder Folder;
};

// Sets the umask for one test.
class TUmask {
public:
    explicit TUmask(mode_t mask) : FBefore(::umask(mask)) {}
    ~TUmask() { ::umask(FBefore); }

private:
    mode_t FBefore;
};

// Files larger than this cannot be written, as on a disk that fills up part-way.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) : FSignal(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &FBefore);
        struct rlimit limit = FBefore;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FBefore);
        std::signal(SIGXFSZ, FSignal);
    }

private:
    void (*FSignal)(int);
    struct rlimit FBefore {};
};

} // namespace

TEST_P(SafeWrite, LeavesTheTargetAloneInItsFolder) {
    const std::string path = Folder.Write("kept.stw", "old");
    Save(path, "new");
    Save(Folder.File("new.stw"), "fresh");
    EXPECT_EQ(Names(), (std::set<std::string>{"kept.stw", "new.stw"}));
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(ReadFileBytes(Folder.File("new.stw")), "fresh");
}

TEST_P(SafeWrite, KeepsTheOldPermissionsAndGivesANewFileTheUmasks) {
    const TUmask mask(027);
    const std::string path = Folder.Write("kept.stw", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    Save(path, "new");
    EXPECT_EQ(ModeOf(path), 0604u);
    Save(Folder.File("new.stw"), "fresh");
    EXPECT_EQ(ModeOf(Folder.File("new.stw")), 0640u);
}

TEST_P(SafeWrite, ThatFailsPartWayLeavesTheOldFileAndNothingElse) {
    const std::string path = Folder.Write("kept.stw", "old");
    try {
        const TFileSizeLimit limit(4096);
        Save(path, std::string(100000, 'x'));
        FAIL() << "no error";
    } catch (const EError& e) {
        EXPECT_EQ(std::string(e.what()), "Could not save \"" + path + "\": File too large");
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"kept.stw"});
}

INSTANTIATE_TEST_SUITE_P(TempFiles, SafeWrite,
                         ::testing::Values(TTempCase{"unnamed", TTempFile::Unnamed},
                                           TTempCase{"named", TTempFile::Named}),
                         TNamedCase());

// Where the file system makes unnamed files, the save uses one: a kill in the middle of it leaves
// no file behind.
TEST(SafeWriteUnnamed, IsUsedWhereTheFileSystemMakesIt) {
    TTempFolder folder;
    const int probe = ::open(folder.Path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0) GTEST_SKIP() << "no unnamed files on the test folder's file system";
    ::close(probe);
    EXPECT_EQ(WriteFileAtomically(folder.File("a.stw"), "text", TTempFile::Unnamed), TTempFile::Unnamed);
    EXPECT_EQ(ReadFileBytes(folder.File("a.stw")), "text");
}
