// SIGTERM and SIGHUP, as a session that ends or a service manager sends them to the window: it
// closes without the question about unsaved changes and saves nothing, stopping a run first.
#include "AppTestSupport.h"
#include "TempFolder.h"
#include "TerminationSignals.h"
#include "TestNames.h"

#include <QMessageBox>
#include <QTimer>

#include <csignal>

namespace {

struct TSignalCase {
    std::string Name;
    int Signal;
};

void PrintTo(const TSignalCase& c, std::ostream* out) {
    *out << c.Name;
}

// A window over a structure saved to a file and changed since, with the signals caught as the
// program catches them.
class WindowSignal : public WindowTest, public ::testing::WithParamInterface<TSignalCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Signals = std::make_unique<TTerminationSignals>();
        QObject::connect(Signals.get(), &TTerminationSignals::Received, Win.get(),
                         [this] { Win->CloseWithoutAsking(); });
        Folder = std::make_unique<TTempFolder>();
        Path = Folder->File("kept.stw");
        Add("const", 0, 0);
        Asker->SaveNames = {QString::fromStdString(Path)};
        Win->Action("aSaveAs")->trigger();
        Saved = ReadFileBytes(Path);
        Add("viewer", 300, 0);
        ASSERT_TRUE(Structure().Modified());
    }
    void TearDown() override {
        Signals.reset();
        WindowTest::TearDown();
    }
    // The signal, once the event loop runs.
    void RaiseSoon() {
        const int signal = GetParam().Signal;
        QTimer::singleShot(0, Win.get(), [signal] { std::raise(signal); });
    }
    // Lets the events through until the window has closed; the bound only ends a test that fails.
    bool Closes() {
        return QTest::qWaitFor([this] { return !Win->isVisible(); }, 10000);
    }

    std::unique_ptr<TTerminationSignals> Signals;
    std::unique_ptr<TTempFolder> Folder;
    std::string Path;
    std::string Saved;
};

} // namespace

TEST_P(WindowSignal, ClosesWithoutAskingAndLeavesTheFileAsItWas) {
    RaiseSoon();
    EXPECT_TRUE(Closes());
    EXPECT_TRUE(Asker->Questions.empty());
    EXPECT_EQ(ReadFileBytes(Path), Saved);
}

TEST_P(WindowSignal, StopsARunAndClosesWhenItHasEnded) {
    Add("waiting", 0, 200);
    RaiseSoon();
    Win->Action("aRun")->trigger();
    EXPECT_EQ(Win->LastRun().Message, "Aborted by user");
    EXPECT_TRUE(Closes());
    EXPECT_TRUE(Asker->Questions.empty());
    EXPECT_TRUE(Asker->Warnings.empty()) << Asker->Warnings[0];
    EXPECT_EQ(ReadFileBytes(Path), Saved);
}

// What asked the question goes on as after a cancel, which saves nothing.
TEST_P(WindowSignal, CancelsADialogOnScreenAndThenCloses) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Strandwise"),
                    QStringLiteral("Do you want to save changes first?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Win.get());
    RaiseSoon();
    EXPECT_NE(box.exec(), QMessageBox::Yes);
    EXPECT_TRUE(Closes());
    EXPECT_EQ(ReadFileBytes(Path), Saved);
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignal,
                         ::testing::Values(TSignalCase{"SIGTERM", SIGTERM}, TSignalCase{"SIGHUP", SIGHUP}),
                         TNamedCase());
