// How a run ends when the structure is hostile or a fault comes: deep chains, stops inside a
// pull, limits reached as the run finishes, items that report errors of their own, and files one
// item would empty while another uses them.
#include "TempFolder.h"
#include "TestItems.h"
#include "items/ConstSmall.h"
#include "items/File.h"
#include "items/StrReverse.h"
#include "items/Viewer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace {

struct TRobustFixture : ::testing::Test {
    TQuietHost Host;
    std::vector<std::string> Journal; // outlives the structure, whose items write to it
    TStructure Structure{TestRegistry()};
    void SetUp() override { Structure.Engine().Host = &Host; }

    // A small constant, count Reverse items in a row, and a viewer at the end.
    TViewerItem* Chain(int count, const std::string& text) {
        auto* source = Structure.Create<TTinyConstItem>();
        source->SetValue(text);
        TLinkPoint* upstream = source->LinkPoint1;
        for (int i = 0; i < count; ++i) {
            auto* reverse = Structure.Create<TStrReverseItem>();
            upstream->LinkTo(reverse->lpInput);
            upstream = reverse->lpOutput;
        }
        auto* viewer = Structure.Create<TViewerItem>();
        upstream->LinkTo(viewer->LinkPoint1);
        return viewer;
    }
};

// Asks for a stop through the host at the end of a given pass.
struct TStopAtPass : TQuietHost {
    TStructure* Structure = nullptr;
    int64_t Pass = 1;
    void PassCompleted(int64_t passes) override {
        if (passes == Pass) Structure->Engine().StopRequested = true;
    }
};

// Answers its pulls until told to look for a stop, as a read of an endless device does.
class TEndlessItem : public TBaseItem {
public:
    TEndlessItem() {
        Output = AddPort(TLinkPointType::lptOutputMultiple, "output", "output", 70, 60, 49, 17);
    }
    TFlowState GetData(TLinkPoint*, std::string& data) override {
        for (int chunk = 0;; ++chunk) {
            data += "x";
            if (chunk % 1000 == 999) Structure()->Engine().CheckStopRequested();
        }
    }
    TLinkPoint* Output;
};

// A host that asks for a stop the first time it is polled.
struct TStopWhenPolled : TQuietHost {
    TStructure* Structure = nullptr;
    int Polls = 0;
    void PollStop() override {
        ++Polls;
        Structure->Engine().StopRequested = true;
    }
};

} // namespace

TEST_F(TRobustFixture, AChainOfFiftyThousandItemsRuns) {
    TViewerItem* viewer = Chain(50000, "abc");
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Outcome, TRunOutcome::Done) << result.Message;
    EXPECT_EQ(viewer->Text(), "abc") << "an even number of reversals";
}

TEST_F(TRobustFixture, PullsNestedDeeperThanTheLimitHaltTheRun) {
    // The viewer pulls the last Reverse item, which pulls the one before, ... down to the constant:
    // a chain of n Reverse items nests n + 1 pulls.
    Structure.Engine().PullDepthLimit = 100;
    TViewerItem* viewer = Chain(99, "abc");
    EXPECT_EQ(Structure.Engine().RunExecute().Outcome, TRunOutcome::Done) << "exactly at the limit";
    EXPECT_EQ(viewer->Text(), "cba");
    Structure.ClearStructure();
    Chain(100, "abc");
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Outcome, TRunOutcome::Halted);
    EXPECT_EQ(result.Message, "Run halted: more than 100 items pull through one another");
    EXPECT_EQ(Structure.Engine().PullDepth, 0);
    EXPECT_EQ(Structure.Engine().PullDepthLimit, 100);
    Structure.Engine().PullDepthLimit = MaxPullDepth;
}

TEST_F(TRobustFixture, AStopAskedForAsTheLastItemFinishesLeavesTheRunDone) {
    TStopAtPass host;
    host.Structure = &Structure;
    host.Pass = 2;
    Structure.Engine().Host = &host;
    Chain(2, "abc"); // the Reverse items see their input end in the first pass, and finish in the second
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Outcome, TRunOutcome::Done);
    EXPECT_EQ(result.Message, "Done");
    EXPECT_EQ(result.Passes, 2);

    // A structure that has more to do is stopped by the same request.
    auto* probe = Structure.Create<TProbeItem>();
    probe->PassesWanted = 5;
    result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Outcome, TRunOutcome::Stopped);
    EXPECT_EQ(result.Message, "Aborted by user");
}

TEST_F(TRobustFixture, AStopSeenInsideAPullEndsTheRunAbortedWithEveryRunEnd) {
    TStopWhenPolled host;
    host.Structure = &Structure;
    Structure.Engine().Host = &host;
    auto* endless = Structure.Create<TEndlessItem>();
    auto* probe = Structure.Create<TProbeItem>();
    probe->Journal = &Journal;
    probe->Label = "p";
    probe->PullInPass = true;
    endless->Output->LinkTo(probe->Input);
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Outcome, TRunOutcome::Stopped);
    EXPECT_EQ(result.Message, "Aborted by user");
    EXPECT_FALSE(result.Halted);
    EXPECT_EQ(host.Polls, 1);
    EXPECT_EQ(Journal, (std::vector<std::string>{"p:start", "p:pass", "p:end"}));
    EXPECT_EQ(host.LastResult.Message, "Aborted by user");
}

TEST_F(TRobustFixture, ItemErrorsAreListedAndKeptInTheCaptionUntilTheNextRunOrAnEdit) {
    TTempFolder folder;
    auto* constant = Structure.Create<TTinyConstItem>();
    auto* good = Structure.Create<TFileItem>();
    good->SetPath(folder.File("out.txt"));
    constant->LinkPoint1->LinkTo(good->lpInput);
    auto* missing = Structure.Create<TFileItem>();
    missing->SetPath(folder.File("no-such-folder/in.txt"));
    missing->lpOutput->LinkTo(Structure.Create<TViewerItem>()->LinkPoint1);
    auto* folderPath = Structure.Create<TFileItem>();
    folderPath->SetPath(folder.Path());
    folderPath->lpOutput->LinkTo(Structure.Create<TViewerItem>()->LinkPoint1);

    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Outcome, TRunOutcome::DoneWithItemErrors);
    EXPECT_EQ(ExitStatusOf(result.Outcome), 4);
    EXPECT_EQ(result.Message, "Done");
    const std::string missingError =
        "Cannot open file \"" + missing->Path() + "\": No such file or directory";
    const std::string folderError = "Cannot open file \"" + folder.Path() + "\": Is a directory";
    EXPECT_EQ(result.ItemErrors,
              (std::vector<std::string>{"item 3 (file): " + missingError, "item 5 (file): " + folderError}));
    EXPECT_EQ(Host.LastResult.ItemErrors.size(), 2u);
    EXPECT_EQ(missing->ItemError(), missingError);
    EXPECT_EQ(missing->Caption(), " File - " + missingError);
    EXPECT_EQ(good->Caption(), " File");

    folderPath->SetPath(folder.File("out.txt"));
    EXPECT_EQ(folderPath->Caption(), " File") << "an edit clears the error";
    EXPECT_EQ(folderPath->ItemError(), "");
    missing->SetPosition(300, 300);
    EXPECT_EQ(missing->ItemError(), missingError) << "a move is no edit";

    missing->SetPath(folder.File("out.txt"));
    constant->LinkPoint1->LinkTo(nullptr);
    result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Outcome, TRunOutcome::Done);
    EXPECT_TRUE(result.ItemErrors.empty());
    EXPECT_EQ(missing->Caption(), " File");
    EXPECT_EQ(Host.LastResult.Outcome, TRunOutcome::Done);
}

TEST_F(TRobustFixture, ItemErrorsDoNotHideAHaltOrAStop) {
    auto* missing = Structure.Create<TFileItem>();
    missing->SetPath("/no-such-folder/in.txt");
    missing->lpOutput->LinkTo(Structure.Create<TViewerItem>()->LinkPoint1);
    Structure.Create<TProbeItem>()->FailIn = "pass";
    TRunResult result = Structure.Engine().RunExecute();
    EXPECT_EQ(result.Outcome, TRunOutcome::Halted);
    EXPECT_EQ(result.ItemErrors.size(), 1u);
}

// One file read by one item and emptied by another loses its bytes whichever comes first; the run
// refuses before opening any file, whatever way the two paths spell it.
TEST_F(TRobustFixture, AFileEmptiedByOneItemAndUsedByAnotherIsRefusedBeforeAnyIsOpened) {
    struct TCase {
        const char* Name;
        bool WriterFirst;
        const char* OtherSpelling; // how the second item names the file
        bool BothWrite;
    };
    const TCase cases[] = {
        {"writer first", true, "data.txt", false},
        {"reader first", false, "data.txt", false},
        {"through a symbolic link", true, "link.txt", false},
        {"through a hard link", false, "hard.txt", false},
        {"through another folder name", true, "sub/../data.txt", false},
        {"two writers", true, "data.txt", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Structure.ClearStructure();
        TTempFolder folder;
        const std::string data = folder.Write("data.txt", "precious\r\n");
        mkdir(folder.File("sub").c_str(), 0755);
        ASSERT_EQ(symlink("data.txt", folder.File("link.txt").c_str()), 0);
        ASSERT_EQ(link(data.c_str(), folder.File("hard.txt").c_str()), 0);
        auto* constant = Structure.Create<TTinyConstItem>();
        constant->SetValue("new");
        auto makeWriter = [&](const std::string& path) {
            auto* writer = Structure.Create<TFileItem>();
            writer->SetPath(path);
            constant->LinkPoint1->LinkTo(writer->lpInput);
        };
        auto makeReader = [&](const std::string& path) {
            auto* reader = Structure.Create<TFileItem>();
            reader->SetPath(path);
            reader->lpOutput->LinkTo(Structure.Create<TViewerItem>()->LinkPoint1);
        };
        const std::string other = folder.File(c.OtherSpelling);
        if (c.BothWrite) {
            makeWriter(data);
            auto* second = Structure.Create<TTinyConstItem>();
            auto* writer = Structure.Create<TFileItem>();
            writer->SetPath(other);
            second->LinkPoint1->LinkTo(writer->lpInput);
        } else if (c.WriterFirst) {
            makeWriter(data);
            makeReader(other);
        } else {
            makeReader(data);
            makeWriter(other);
        }
        TRunResult result = Structure.Engine().RunExecute();
        EXPECT_EQ(result.Outcome, TRunOutcome::Halted);
        EXPECT_EQ(result.Message.rfind("Cannot run: the file \"", 0), 0u) << result.Message;
        EXPECT_NE(result.Message.find(data), std::string::npos) << result.Message;
        EXPECT_NE(result.Message.find("(file)"), std::string::npos) << result.Message;
        EXPECT_EQ(result.Passes, 0);
        EXPECT_EQ(ReadFileBytes(data), "precious\r\n");
    }
}

TEST_F(TRobustFixture, TwoReadersOfOneFileRun) {
    TTempFolder folder;
    const std::string data = folder.Write("data.txt", "shared");
    for (int i = 0; i < 2; ++i) {
        auto* reader = Structure.Create<TFileItem>();
        reader->SetPath(data);
        reader->lpOutput->LinkTo(Structure.Create<TViewerItem>()->LinkPoint1);
    }
    EXPECT_EQ(Structure.Engine().RunExecute().Outcome, TRunOutcome::Done);
}

// A pipe whose reader went away, as "| head" leaves it, ends the run "Output closed" whether the
// write that finds it happens during the passes or as the writer closes at RunEnd; every item
// still gets its RunEnd, so what another item wrote is in its file.
TEST_F(TRobustFixture, AClosedPipeEndsTheRunOutputClosedAndKeepsWhatOthersWrote) {
    std::signal(SIGPIPE, SIG_IGN);
    for (size_t entries : {size_t(1), size_t(1000)}) {
        SCOPED_TRACE(entries == 1 ? "found at RunEnd" : "found in a pass");
        TTempFolder folder;
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);
        auto* kept = Structure.Create<TFileItem>();
        kept->SetPath(folder.File("kept.txt"));
        auto* text = Structure.Create<TTinyConstItem>();
        text->SetValue("kept");
        text->LinkPoint1->LinkTo(kept->lpInput);
        auto* source = Structure.Create<TScriptItem>();
        for (size_t i = 0; i < entries; ++i)
            source->Script.push_back({TFlowState::OneItem, std::string(1000, 'x')});
        auto* piped = Structure.Create<TFileItem>();
        piped->SetPath("/proc/self/fd/" + std::to_string(ends[1]));
        source->Output->LinkTo(piped->lpInput);

        TRunResult result = Structure.Engine().RunExecute();
        close(ends[1]);
        EXPECT_EQ(result.Outcome, TRunOutcome::OutputClosed) << result.Message;
        EXPECT_EQ(result.Message, "Output closed");
        EXPECT_FALSE(result.Halted);
        EXPECT_EQ(ExitStatusOf(result.Outcome), 0);
        EXPECT_FALSE(Host.LastResult.Halted) << "no error box";
        EXPECT_EQ(ReadFileBytes(folder.File("kept.txt")), "kept");
        Structure.ClearStructure();
    }
}
