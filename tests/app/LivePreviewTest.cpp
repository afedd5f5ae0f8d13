// The live preview: which structures run by themselves, the wait after an edit, an edit or a
// command that comes during a preview run, the bounds of a run, and the structure's own runs.
#include "LivePreview.h"
#include "AppTestSupport.h"
#include "ItemEditor.h"
#include "TestNames.h"
#include "items/Constant.h"
#include "items/Count.h"
#include "items/Replace.h"
#include "items/Viewer.h"

#include <algorithm>

namespace {

// Waits only when the test says so.
class TTestTimer : public TPreviewTimer {
public:
    void Start(int milliseconds) override {
        Active = true;
        Starts.push_back(milliseconds);
    }
    void Stop() override { Active = false; }
    bool Waiting() const override { return Active; }
    bool Active = false;
    std::vector<int> Starts;
};

TLinkPoint* PortOn(const TBaseItem* item, bool output) {
    for (const auto& port : item->Ports())
        if (output ? port->IsOutputSide() : port->IsInputSide()) return port.get();
    return nullptr;
}

void Join(TBaseItem* from, TBaseItem* to) {
    PortOn(from, true)->LinkTo(PortOn(to, false));
}

// A structure of its own with a preview whose runs are made at once, in the test's thread.
struct PreviewTest : ::testing::Test {
    TStructure Structure{AppTestRegistry()};
    TTestTimer* Timer = nullptr;
    std::unique_ptr<TLivePreview> Preview;
    std::vector<std::string> Status;
    int Runs = 0;

    void SetUp() override {
        auto timer = std::make_unique<TTestTimer>();
        Timer = timer.get();
        Preview = std::make_unique<TLivePreview>(Structure, std::move(timer));
        Preview->Launch = [this](std::function<void()> work, std::function<void()> done) {
            ++Runs;
            work();
            done();
        };
        Preview->OnStatus = [this](const std::string& text) { Status.push_back(text); };
    }
    void TearDown() override {
        Preview.reset();
        Structure.ClearStructure();
    }
    template <class T> T* Add(const char* kind) { return static_cast<T*>(Structure.CreateItemByName(kind)); }
    // Constant -> Replace -> Viewer, the wait over and the first preview shown.
    TConstantItem* Constant = nullptr;
    TReplaceItem* Replace = nullptr;
    TViewerItem* Viewer = nullptr;
    void BuildPipeline() {
        Constant = Add<TConstantItem>("const");
        Replace = Add<TReplaceItem>("replace");
        Viewer = Add<TViewerItem>("viewer");
        Join(Constant, Replace);
        Join(Replace, Viewer);
        Constant->SetText("one two");
        Replace->Pattern.SetPattern("o");
        Replace->SetReplaceText("0");
        Preview->SetEnabled(true);
        Preview->Fire();
        Timer->Active = false;
    }
};

struct TKindCase {
    const char* Name;
    bool ByItself;
};

class PreviewRule : public ::testing::TestWithParam<TKindCase> {};

const TKindCase KindCases[] = {
    {"clipboard", false}, {"comment", true},   {"tinyconst", true},    {"const", true},
    {"count", true},      {"drop", true},      {"file", false},        {"largefile", false},
    {"index", true},      {"invert", true},    {"join", true},         {"limit", true},
    {"merge", true},      {"multiply", true},  {"repeat", true},       {"replace", true},
    {"select", true},     {"sequence", true},  {"split", true},        {"strlowercase", true},
    {"strrev", true},     {"strtrim", true},   {"struppercase", true}, {"translate", true},
    {"viewer", true},     {"sortlines", true}, {"unique", true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PreviewRule, ::testing::ValuesIn(KindCases), TNamedCase());

} // namespace

// One item of the kind beside a constant and a viewer decides for the whole structure.
TEST_P(PreviewRule, OnlyAStructureThatKeepsToItselfRunsByItself) {
    TStructure structure(AppTestRegistry());
    structure.CreateItemByName("const");
    structure.CreateItemByName("viewer");
    EXPECT_TRUE(TLivePreview::RunsByItself(structure));
    ASSERT_NE(structure.CreateItemByName(GetParam().Name), nullptr);
    EXPECT_EQ(TLivePreview::RunsByItself(structure), GetParam().ByItself);
}

TEST(PreviewRules, EveryKindOfTheProgramHasACase) {
    std::string missing;
    for (int category = 0; category < TItemRegistry::CategoryCount; ++category)
        for (const TItemClass& kind : StandardRegistry().Category(category))
            if (std::none_of(std::begin(KindCases), std::end(KindCases),
                             [&](const TKindCase& c) { return c.Name == kind.Name; }))
                missing += "\n    {\"" + kind.Name + "\", true or false},";
    EXPECT_TRUE(missing.empty())
        << "KindCases in tests/app/LivePreviewTest.cpp has no case for some kinds. Add one for each: true "
           "when the live preview may run a structure that holds the kind by itself, false when the kind "
           "reaches outside the structure (a file, the clipboard):"
        << missing;
}

TEST_F(PreviewTest, EveryEditRunsTheStructureAgainAfterTheWaitAndTheViewerFollows) {
    BuildPipeline();
    EXPECT_EQ(Viewer->Text(), "0ne tw0");
    EXPECT_EQ(Status.back(), "Live preview: Done");
    EXPECT_FALSE(Structure.Engine().Running);

    Replace->Pattern.SetPattern("t");
    EXPECT_TRUE(Timer->Waiting());
    EXPECT_EQ(Timer->Starts.back(), TLivePreview::QuietMilliseconds);
    EXPECT_EQ(Viewer->Text(), "0ne tw0") << "nothing runs before the wait is over";
    Preview->Fire();
    EXPECT_EQ(Viewer->Text(), "one 0wo");

    // A move, or what a run shows, is no edit.
    Timer->Active = false;
    Constant->SetPosition(200, 200);
    EXPECT_FALSE(Timer->Waiting());
    Preview->Fire();
    EXPECT_EQ(Runs, 2);
}

TEST_F(PreviewTest, TheLinksTellWhatPassedInThePreview) {
    Structure.Engine().RecordLinks = true;
    BuildPipeline();
    TLinkRecord* record = Viewer->Ports()[0]->Record;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Count(), 1u);
    EXPECT_EQ(record->Entries().back().Text, "0ne tw0");
}

TEST_F(PreviewTest, AnEditDuringAPreviewRunCancelsItAndTheNextRunShowsTheEdit) {
    BuildPipeline();
    bool edited = false;
    Preview->OnPoll = [&] {
        if (edited) return;
        edited = true;
        Constant->SetText("oops");
    };
    Replace->SetReplaceText("O");
    Preview->Fire();
    EXPECT_TRUE(edited);
    EXPECT_EQ(Viewer->Text(), "0ne tw0") << "a cancelled run shows nothing";
    EXPECT_TRUE(Timer->Waiting()) << "the edit waits to be previewed";
    Preview->Fire();
    EXPECT_EQ(Viewer->Text(), "OOps");
    EXPECT_FALSE(Preview->Busy());
}

TEST_F(PreviewTest, ARunReachingItsBoundStopsAndSaysSo) {
    struct TBound {
        const char* Name;
        double Tick; // seconds the clock moves at each reading
    };
    for (const TBound& bound : {TBound{"passes", 0.0}, TBound{"time", 0.001}}) {
        SCOPED_TRACE(bound.Name);
        Structure.ClearStructure();
        Status.clear();
        double now = 0;
        Preview->Clock = [&] { return now += bound.Tick; };
        auto* constant = Add<TConstantItem>("const");
        auto* count = Add<TCountItem>("count");
        Join(constant, count);
        Add<TBaseItem>("waiting");
        Preview->SetEnabled(true);
        Preview->Fire();
        ASSERT_FALSE(Status.empty());
        EXPECT_EQ(Status.back(), "Live preview stopped at its limit");
        EXPECT_EQ(count->Total(), 1u) << "what the run got to is shown";
        if (bound.Tick > 0) {
            EXPECT_NEAR(now, TLivePreview::MaxSeconds, 0.01);
        }
        Preview->SetEnabled(false);
    }
}

// One pass of a pattern that backtracks at every position of a long text outlasts the bound: the
// preview run stops inside it.
TEST_F(PreviewTest, ARunInsideALongPassStopsAtItsBound) {
    double now = 0;
    Preview->Clock = [&] { return now += 0.05; };
    auto* constant = Add<TConstantItem>("const");
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += std::string(21, 'a') + "x";
    constant->SetText(text + "b");
    auto* replace = Add<TReplaceItem>("replace");
    replace->Pattern.SetPattern("(?:a|a)*b");
    replace->Pattern.SetGlobal(true);
    auto* viewer = Add<TViewerItem>("viewer");
    Join(constant, replace);
    Join(replace, viewer);
    Preview->SetEnabled(true);
    Preview->Fire();
    ASSERT_FALSE(Status.empty());
    EXPECT_EQ(Status.back(), "Live preview stopped at its limit");
    EXPECT_EQ(viewer->Text(), "");
    Preview->SetEnabled(false);
}

TEST_F(PreviewTest, AStructureThatReachesOutsideIsNeverRunByItself) {
    BuildPipeline();
    Structure.CreateItemByName("clipboard");
    Preview->Fire();
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Status.back(), "Live preview idle: the structure reads or writes files or the clipboard");
}

TEST_F(PreviewTest, TheStructuresOwnRunIsLeftAloneAndItsEditsArePreviewedAfterIt) {
    BuildPipeline();
    Replace->SetReplaceText("_");
    // The run began before the wait was over: it shows the edit itself.
    Preview->OwnRunStarting();
    Structure.Engine().Running = true;
    EXPECT_FALSE(Timer->Waiting());
    Preview->Fire();
    EXPECT_FALSE(Preview->Busy());
    // An edit during the run waits for its end.
    Constant->SetText("solo");
    EXPECT_FALSE(Timer->Waiting());
    Structure.Engine().Running = false;
    Preview->OwnRunEnded();
    EXPECT_TRUE(Timer->Waiting());
    Preview->Fire();
    EXPECT_EQ(Viewer->Text(), "s_l_");
    EXPECT_EQ(Runs, 2);
}

TEST_F(PreviewTest, SwitchedOffNothingRuns) {
    BuildPipeline();
    Preview->SetEnabled(false);
    EXPECT_EQ(Status.back(), "");
    Replace->SetReplaceText("#");
    EXPECT_FALSE(Timer->Waiting());
    Preview->Fire();
    EXPECT_EQ(Viewer->Text(), "0ne tw0");
}

// The window's preview runs on a thread of its own and hands its results back to the window's.
TEST_F(PreviewTest, ThePreviewRunsOnAThreadAndHandsItsResultsBack) {
    BuildPipeline();
    TLivePreview threaded(Structure);
    threaded.SetEnabled(true);
    Replace->SetReplaceText("*");
    threaded.Fire();
    EXPECT_TRUE(threaded.Busy());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !threaded.Busy(); }, 10000));
    EXPECT_EQ(Viewer->Text(), "*ne tw*");
    // One cut short by the window going away ends before it does.
    Replace->SetReplaceText("+");
    threaded.Fire();
}

// In the window: the switch is stored, undo and a file command during a preview run go ahead, and
// the preview that was cut short shows nothing of the structure it copied.
TEST_F(WindowTest, CommandsDuringAPreviewRunGoAheadAndThePreviewFollows) {
    TLivePreview& preview = Win->Preview();
    preview.Launch = [](std::function<void()> work, std::function<void()> done) {
        work();
        done();
    };
    auto* constant = static_cast<TConstantItem*>(Add("const", 0, 0));
    auto* viewer = static_cast<TViewerItem*>(Add("viewer", 300, 0));
    constant->Ports()[0]->LinkTo(viewer->Ports()[0].get());
    Win->Editor().EditValue(*constant, nullptr, false, [&] { constant->SetText("first"); });
    Win->Action("aLivePreview")->trigger();
    EXPECT_TRUE(Win->Action("aLivePreview")->isChecked());
    const QString message = Win->StatusText(TStatusPanel::Message);
    preview.Fire();
    EXPECT_EQ(viewer->Text(), "first");
    EXPECT_EQ(Win->PreviewText(), QStringLiteral("Live preview: Done"));
    EXPECT_EQ(Win->StatusText(TStatusPanel::Message), message) << "the preview has a place of its own";

    std::function<void()> command = [&] { Win->Action("aEditUndo")->trigger(); };
    preview.OnPoll = [&] {
        if (!command) return;
        auto now = std::move(command);
        command = nullptr;
        now();
    };
    Win->Editor().EditValue(*constant, nullptr, false, [&] { constant->SetText("second"); });
    preview.Fire();
    EXPECT_EQ(constant->Text(), "first") << "the undo went ahead";
    EXPECT_EQ(viewer->Text(), "first");
    preview.Fire();
    EXPECT_EQ(viewer->Text(), "first");

    Asker->YesNoCancel.push_back(TAsker::TAnswer::No); // the changes are not saved
    command = [&] { Win->Action("aNew")->trigger(); };
    Win->Editor().EditValue(*constant, nullptr, false, [&] { constant->SetText("third"); });
    preview.Fire();
    EXPECT_TRUE(Structure().Items.empty()) << "the new structure went ahead";
    EXPECT_FALSE(preview.Busy());

    // The switch outlives the window.
    StartWindow();
    EXPECT_TRUE(Win->Action("aLivePreview")->isChecked());
    EXPECT_TRUE(Win->Preview().Enabled());
}
