// The window tests run without a display unless a platform is chosen, and with a home folder of
// their own: the settings, recent files and file-type registration they write never reach the
// user's.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A fresh folder for HOME, XDG_CONFIG_HOME and XDG_DATA_HOME, removed when the tests end.
class TTestHome {
public:
    TTestHome() {
        std::string name = (std::filesystem::temp_directory_path() / "strandwise-home-XXXXXX").string();
        if (!mkdtemp(name.data())) {
            std::perror("strandwise tests: mkdtemp");
            std::exit(2);
        }
        FPath = name;
        setenv("HOME", FPath.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (FPath / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (FPath / ".local/share").c_str(), 1);
    }
    ~TTestHome() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }

private:
    std::filesystem::path FPath;
};

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const TTestHome home;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
