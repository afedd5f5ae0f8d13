// How far the File and Large file items have read, as a run shows it: in the reading item's title
// and, for the reader that covers the most bytes, through the host. The times come from the
// host's clock, which these tests move by hand.
#include "TempFolder.h"
#include "TestItems.h"
#include "items/File.h"
#include "items/FileStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace {

// A clock that moves half a second with every pass, and a record of what the run showed.
struct TClockHost : TQuietHost {
    double Clock = 100;
    std::vector<const TBaseItem*> Readers;
    std::vector<std::string> Titles, Texts;
    std::vector<uint64_t> Bytes;
    double Now() override { return Clock; }
    void PassCompleted(int64_t) override { Clock += 0.5; }
    void ShowReadProgress(const TBaseItem& item, const TReadFigure& figure) override {
        Readers.push_back(&item);
        Titles.push_back(item.Caption());
        Texts.push_back(ReadFigureText(figure));
        Bytes.push_back(figure.Progress.Bytes);
    }
};

// A reading item linked to a consumer that takes one entry per pass.
template <class T> struct TReadRun {
    TStructure Structure{TestRegistry()};
    TClockHost Host;
    T* Reader = Structure.Create<T>();
    TRecordItem* Consumer = Structure.Create<TRecordItem>();
    TReadRun() {
        Structure.Engine().Host = &Host;
        Reader->lpOutput->LinkTo(Consumer->Input);
    }
};

// Ten lines of 100 bytes each.
std::string TenLines() {
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += std::string(99, 'a' + i) + "\n";
    return text;
}

// Standard input is a pipe that holds bytes, for as long as the object lives.
class TPipedStandardInput {
public:
    explicit TPipedStandardInput(const std::string& bytes) {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        EXPECT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(ends[1]);
        FSaved = ::dup(STDIN_FILENO);
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
    }
    ~TPipedStandardInput() {
        ::dup2(FSaved, STDIN_FILENO);
        ::close(FSaved);
    }
    TPipedStandardInput(const TPipedStandardInput&) = delete;
    TPipedStandardInput& operator=(const TPipedStandardInput&) = delete;

private:
    int FSaved;
};

struct TShownPoint {
    size_t Pass; // passes completed when the progress was shown
    std::string Title;
    std::string Text;
};

void ExpectPoints(const TClockHost& host, const std::vector<TShownPoint>& points) {
    for (const TShownPoint& point : points) {
        ASSERT_LT(point.Pass, host.Texts.size());
        EXPECT_EQ(host.Titles[point.Pass], point.Title) << "after pass " << point.Pass;
        EXPECT_EQ(host.Texts[point.Pass], point.Text) << "after pass " << point.Pass;
    }
}

} // namespace

TEST(ReadProgress, ALargeFileShowsBytesOfItsSizeTheRateAndTheTimeLeft) {
    TTempFolder folder;
    TReadRun<TFileStreamItem> run;
    run.Reader->SetPath(folder.Write("lines.txt", TenLines()));
    const TRunResult result = run.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Message, "Done");
    // Shown before each of the ten passes, a line further each time, half a second apart.
    ASSERT_EQ(run.Host.Texts.size(), 10u);
    ExpectPoints(run.Host,
                 {
                     {0, " Large File - 0% read", "0 bytes of 1000 bytes (0%)"},
                     {1, " Large File - 10% read", "100 bytes of 1000 bytes (10%), 200 bytes/s, 5 s left"},
                     {3, " Large File - 30% read", "300 bytes of 1000 bytes (30%), 200 bytes/s, 4 s left"},
                     {9, " Large File - 90% read", "900 bytes of 1000 bytes (90%), 200 bytes/s, 1 s left"},
                 });
    // The figure belongs to the run: the title is the item's own again.
    EXPECT_EQ(run.Reader->Caption(), " Large File");
    EXPECT_DOUBLE_EQ(result.Seconds, 5.0);
}

TEST(ReadProgress, AStreamWithoutASizeShowsBytesAndRateOnly) {
    TPipedStandardInput input(TenLines());
    TReadRun<TFileStreamItem> run;
    run.Reader->SetUsesStandardStream(true);
    EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
    ASSERT_EQ(run.Host.Texts.size(), 10u);
    ExpectPoints(run.Host, {
                               {0, " Large File - 0 bytes read", "0 bytes read"},
                               {3, " Large File - 300 bytes read", "300 bytes read, 200 bytes/s"},
                           });
    EXPECT_EQ(run.Consumer->Entries().size(), 10u);
}

TEST(ReadProgress, AFileItemShowsItsProgressWithinItsOneLongRead) {
    TTempFolder folder;
    TReadRun<TFileItem> run;
    const size_t size = 4 * TFileReader::ChunkSize + 100;
    run.Reader->SetPath(folder.Write("big.txt", std::string(size, 'x')));
    EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
    // The whole file is one entry; between its chunks the figure moves on.
    size_t within = 0;
    for (uint64_t bytes : run.Host.Bytes)
        within += bytes > 0 && bytes < size;
    EXPECT_GE(within, 3u);
    EXPECT_TRUE(std::is_sorted(run.Host.Bytes.begin(), run.Host.Bytes.end()));
    EXPECT_EQ(run.Consumer->Entries(), std::vector<std::string>{std::string(size, 'x')});
}

TEST(ReadProgress, OfSeveralReadersTheOneThatCoversTheMostBytesIsShown) {
    TTempFolder folder;
    TReadRun<TFileStreamItem> small;
    auto* big = small.Structure.Create<TFileStreamItem>();
    auto* bigConsumer = small.Structure.Create<TRecordItem>();
    big->lpOutput->LinkTo(bigConsumer->Input);
    small.Reader->SetPath(folder.Write("small.txt", "one line\n"));
    big->SetPath(folder.Write("big.txt", TenLines()));
    EXPECT_EQ(small.Structure.Engine().RunExecute().Message, "Done");
    ASSERT_FALSE(small.Host.Readers.empty());
    for (const TBaseItem* shown : small.Host.Readers)
        EXPECT_EQ(shown, big);
    // Each reader shows its own figure in its title.
    EXPECT_EQ(small.Host.Titles[3], " Large File - 30% read");
}

TEST(ReadProgress, AWritingOrFailedFileItemShowsNone) {
    TTempFolder folder;
    TStructure structure(TestRegistry());
    TClockHost host;
    structure.Engine().Host = &host;
    auto* source = structure.Create<TScriptItem>();
    auto* writer = structure.Create<TFileItem>();
    auto* missing = structure.Create<TFileStreamItem>();
    auto* consumer = structure.Create<TRecordItem>();
    source->Script = {{TFlowState::OneItem, "x"}, {TFlowState::LastItem, "y"}};
    source->Output->LinkTo(writer->lpInput);
    writer->SetPath(folder.File("out.txt"));
    missing->SetPath(folder.File("missing.txt"));
    missing->lpOutput->LinkTo(consumer->Input);
    EXPECT_EQ(structure.Engine().RunExecute().Outcome, TRunOutcome::DoneWithItemErrors);
    EXPECT_TRUE(host.Texts.empty());
}
