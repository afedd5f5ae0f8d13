// Random structures of the line-wise kinds, each run twice: by the run engine with the Large file
// item, and by the reference passes (reference/ReferenceEngine) with the reference Large file
// (reference/ReferenceLargeFile), both kept as they run today. The two runs must agree on the
// passes they report, on what every item shows after every pass and after the run, and on every
// byte their sinks got. A seed makes the structure and its input files; seeds 1 to 300 run by
// default, STRANDWISE_DIFF_SEEDS=N runs 1 to N, and STRANDWISE_DIFF_SEED=K runs K alone.
#include "TempFolder.h"
#include "TestItems.h"
#include "document/StructureFile.h"
#include "framework/ReadProgress.h"
#include "items/Count.h"
#include "items/Drop.h"
#include "items/File.h"
#include "items/FileReader.h"
#include "items/FileStream.h"
#include "items/Index.h"
#include "items/Invert.h"
#include "items/Join.h"
#include "items/Limit.h"
#include "items/Merge.h"
#include "items/Replace.h"
#include "items/Select.h"
#include "items/Split.h"
#include "items/StrLowerCase.h"
#include "items/StrReverse.h"
#include "items/StrTrim.h"
#include "items/StrUpperCase.h"
#include "items/Viewer.h"
#include "reference/ReferenceEngine.h"
#include "reference/ReferenceLargeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint64_t DefaultSeeds = 300;
// A structure the generator makes ends long before this; a run that gets here is stopped, and the
// test says that the generator made an endless one.
constexpr int64_t PassLimit = 20000;

uint64_t EnvironmentNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

// The bytes with CR, LF, tabs and other unprintable bytes written out, in quotes.
std::string Shown(const std::string& text) {
    std::string shown = "\"";
    for (unsigned char c : text) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '"' || c == '\\')
            shown += std::string("\\") + char(c);
        else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
        } else {
            shown += char(c);
        }
    }
    return shown + "\"";
}

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// What the window shows of an item: whether it is still in the run, its caption and status, the
// error it reported, what it holds, how far it has read, a count's counters, a viewer's text.
std::string ItemState(const TStructure& structure, const TBaseItem& item) {
    std::string state = structure.ItemLabel(item) +
                        (structure.Engine().IsItemActive(&item) ? " active" : " out") +
                        " caption=" + Shown(item.Caption()) + " status=" + Shown(item.StatusText);
    if (!item.ItemError().empty()) state += " error=" + Shown(item.ItemError());
    state += " held=" + std::to_string(item.Held()) + " collected=" + std::to_string(item.Collected.Size());
    TReadProgress progress;
    if (item.ReadProgress(progress))
        state += " read=" + std::to_string(progress.Bytes) + "/" + std::to_string(progress.Size);
    if (const auto* count = dynamic_cast<const TCountItem*>(&item))
        state += " total=" + Shown(count->TotalText()) + " counts=" + Shown(count->HintText());
    // What the window's cords show of the links that record, told at the input end: the entries
    // counted and those kept.
    for (const auto& port : item.Ports())
        if (port->Record && port->IsInputSide()) {
            uint64_t kept = 0;
            for (const TLinkRecord::TEntry& entry : port->Record->Entries())
                kept = kept * 31 + Fnv1a(entry.Text) + entry.Cut;
            state += " link " + port->LinkName + "=" + std::to_string(port->Record->Count()) + ":" +
                     std::to_string(kept);
        }
    // A viewer's text by its length and its last bytes after every pass; the whole text is
    // compared when the run has ended.
    if (const auto* viewer = dynamic_cast<const TViewerItem*>(&item)) {
        const std::string& text = viewer->Text();
        state += " text=" + std::to_string(text.size()) + ":" +
                 Shown(text.substr(text.size() - std::min<size_t>(text.size(), 16))) +
                 " replaced=" + std::to_string(viewer->ReplaceCount());
    }
    return state;
}

using TSnapshot = std::vector<std::string>; // one line per item, in Items order

TSnapshot Snapshot(const TStructure& structure) {
    TSnapshot snapshot;
    for (const TBaseItem* item : structure.Items)
        snapshot.push_back(ItemState(structure, *item));
    return snapshot;
}

// When the run's figures are due: before every pass, before none, or before every third.
enum class TProgressPace { EveryPass, Never, EveryThirdPass };

// How a seed's structure is run: the pace of the figures, and whether its links record.
struct TRunOptions {
    TProgressPace Pace = TProgressPace::EveryPass;
    bool RecordLinks = false;
};

std::string OptionsText(const TRunOptions& options) {
    static const char* const paces[] = {"figures before every pass", "no figures",
                                        "figures before every third pass"};
    return std::string(paces[static_cast<int>(options.Pace)]) +
           (options.RecordLinks ? ", links recorded" : "");
}

// Records every item's state after every pass, with the figures the run told since the pass
// before, on a clock that stands still, so that what a run shows depends on its passes alone.
class TRecordingHost : public TRunHost {
public:
    TRecordingHost(TStructure& structure, TProgressPace pace) : FStructure(structure), FPace(pace) {}

    struct TPass {
        std::string Told; // the figures told before or during the pass
        TSnapshot Items;
    };
    std::vector<TPass> Passes;
    TRunResult Result;

    double Now() override { return 0; }
    bool ProgressDue() override {
        return FPace == TProgressPace::EveryPass ||
               (FPace == TProgressPace::EveryThirdPass && Passes.size() % 3 == 0);
    }
    void ShowProgress(const TRunProgress& progress) override {
        FTold += "progress passes=" + std::to_string(progress.Passes) +
                 " active=" + std::to_string(progress.ActiveItems) + "; ";
    }
    void ShowReadProgress(const TBaseItem& item, const TReadFigure& figure) override {
        FTold += "read " + FStructure.ItemLabel(item) + " " + ReadFigureText(figure) + "; ";
    }
    void PassCompleted(int64_t passes) override {
        FTold += "completed " + std::to_string(passes);
        Passes.push_back({FTold, Snapshot(FStructure)});
        FTold.clear();
        if (passes >= PassLimit) FStructure.Engine().StopRequested = true;
    }
    void ShowResult(const TRunResult& result) override { Result = result; }

private:
    TStructure& FStructure;
    TProgressPace FPace;
    std::string FTold;
};

// What one run did: its result, the passes as the host saw them, what the items show afterwards
// and the bytes every sink got.
struct TRunRecord {
    TRunResult Result;
    std::vector<TRecordingHost::TPass> Passes;
    TSnapshot After;
    std::vector<std::pair<std::string, std::string>> Outputs; // sink label, bytes
};

std::vector<std::pair<std::string, std::string>> SinkOutputs(const TStructure& structure) {
    std::vector<std::pair<std::string, std::string>> outputs;
    for (const TBaseItem* item : structure.Items) {
        if (const auto* file = dynamic_cast<const TFileItem*>(item))
            outputs.emplace_back(structure.ItemLabel(*item), ReadFileBytes(file->Path()));
        else if (const auto* viewer = dynamic_cast<const TViewerItem*>(item))
            outputs.emplace_back(structure.ItemLabel(*item), viewer->Text());
    }
    return outputs;
}

void RemoveFileOutputs(const TStructure& structure) {
    for (const TBaseItem* item : structure.Items)
        if (const auto* file = dynamic_cast<const TFileItem*>(item)) std::remove(file->Path().c_str());
}

// Loads the structure's text with the registry's kinds and runs it with run.
template <class TRun>
TRunRecord RunRecorded(const TItemRegistry& registry, const std::string& text, const TRunOptions& options,
                       TRun run) {
    TStructure structure(registry);
    const TLoadResult load = LoadStructureFromText(structure, text);
    EXPECT_TRUE(load.Loaded) << load.Reason;
    EXPECT_EQ(load.Unknown, 0);
    RemoveFileOutputs(structure);
    structure.Engine().RecordLinks = options.RecordLinks;
    TRecordingHost host(structure, options.Pace);
    TRunRecord record;
    record.Result = run(structure, host);
    record.Passes = std::move(host.Passes);
    record.After = Snapshot(structure);
    record.Outputs = SinkOutputs(structure);
    RemoveFileOutputs(structure);
    return record;
}

std::string ResultText(const TRunResult& result) {
    std::string text = "passes=" + std::to_string(result.Passes) +
                       " outcome=" + std::to_string(static_cast<int>(result.Outcome)) +
                       " message=" + Shown(result.Message);
    for (const std::string& error : result.ItemErrors)
        text += " item error=" + Shown(error);
    return text;
}

// The first line in which two snapshots differ, with both versions; empty when they agree.
std::string SnapshotDifference(const TSnapshot& engine, const TSnapshot& reference) {
    for (size_t i = 0; i < std::max(engine.size(), reference.size()); ++i) {
        const std::string a = i < engine.size() ? engine[i] : "(no item)";
        const std::string b = i < reference.size() ? reference[i] : "(no item)";
        if (a != b) return "\n  engine:    " + a + "\n  reference: " + b;
    }
    return std::string();
}

std::string BytesDifference(const std::string& engine, const std::string& reference) {
    size_t at = 0;
    while (at < engine.size() && at < reference.size() && engine[at] == reference[at])
        ++at;
    const size_t from = at < 40 ? 0 : at - 40;
    return " first differ at byte " + std::to_string(at) + " of " + std::to_string(engine.size()) + " and " +
           std::to_string(reference.size()) + "\n  engine:    ..." + Shown(engine.substr(from, 80)) +
           "\n  reference: ..." + Shown(reference.substr(from, 80));
}

// Where the two records first part; empty when they agree throughout.
std::string RecordDifference(const TRunRecord& engine, const TRunRecord& reference) {
    const size_t passes = std::min(engine.Passes.size(), reference.Passes.size());
    for (size_t pass = 0; pass < passes; ++pass) {
        const auto& a = engine.Passes[pass];
        const auto& b = reference.Passes[pass];
        if (a.Told != b.Told)
            return "pass " + std::to_string(pass + 1) + ": the run told\n  engine:    " + a.Told +
                   "\n  reference: " + b.Told;
        const std::string difference = SnapshotDifference(a.Items, b.Items);
        if (!difference.empty()) return "after pass " + std::to_string(pass + 1) + ":" + difference;
    }
    if (engine.Passes.size() != reference.Passes.size())
        return "passes completed: engine " + std::to_string(engine.Passes.size()) + ", reference " +
               std::to_string(reference.Passes.size());
    if (ResultText(engine.Result) != ResultText(reference.Result))
        return "result:\n  engine:    " + ResultText(engine.Result) +
               "\n  reference: " + ResultText(reference.Result);
    const std::string after = SnapshotDifference(engine.After, reference.After);
    if (!after.empty()) return "after the run:" + after;
    for (size_t i = 0; i < engine.Outputs.size() && i < reference.Outputs.size(); ++i)
        if (engine.Outputs[i] != reference.Outputs[i])
            return "output of " + engine.Outputs[i].first + ":" +
                   BytesDifference(engine.Outputs[i].second, reference.Outputs[i].second);
    if (engine.Outputs.size() != reference.Outputs.size()) return "the number of sinks differs";
    return std::string();
}

// The fixed pools the generator draws from.
// Select searches a buffer's lines at once for the first row's kind and line by line for the
// second's.
const std::vector<std::string> Patterns = {"a",    "[aeiou]+", "x*",      "\\d",   "(ab|c)", "[A-Z]+", ",",
                                           "é",    "[0-9]+-",  "(?:e|A)", "^",     "$",      "^$",     "b.",
                                           "\\s+", ".",        "e$",      "^[^a]", "\\r",    "\\ba"};
const std::vector<std::string> SparsePatterns = {"^$", "\\d", "b.", "(ab|c)", "\\s+", "[A-Z]+", "e$", ","};
const std::vector<std::string> Replacements = {"", "_", "$&$&", "<$&>", "\r\n", "Z", "$1"};
const std::vector<std::string> Separators = {"\n", "\r\n", "\r", ",", "ab", "\n\n", "--", "é"};
// The long line's end, CR LF the most often: its CR is the last byte of a buffer.
const std::vector<std::string> LongLineEnds = {"\r\n", "\r\n", "\n", "\r", "--", ","};
// The bytes lines are made of: letters of both cases, digits, blanks, separator characters, a
// two-byte letter, and a byte that is no UTF-8.
const std::vector<std::string> Pieces = {"a",  "b", "c", "e", "x",  "A", "B", "Z",  "0",    "7",   " ",
                                         "\t", ",", "-", ".", "ab", "é", "ß", "\r", "\xe9", "aab", "--"};

class TGenerator {
public:
    TGenerator(uint64_t seed, const TTempFolder& folder) : FRandom(seed), FFolder(folder) {}

    // What the structures and inputs drawn so far held: the kinds, the read types, the line ends.
    std::set<std::string> Drawn;

    // Writes the seed's input files and builds its structure in structure.
    void Make(TStructure& structure) {
        FStructure = &structure;
        FItems = 0;
        FInputs.clear();
        FLongInput.clear();
        for (int i = 0; i < 3; ++i)
            FInputs.push_back(FFolder.Write("input" + std::to_string(i) + ".txt", ShortText()));
        if (Chance(2)) FLongInput = FFolder.Write("long.txt", LongText());
        // Now and then a small reader buffer, so that short lines and CR LF pairs cross its edges.
        static const std::vector<size_t> smallBuffers = {1, 5, 16, 33, 64, 100};
        FBufferSize = TFileReader::DefaultBufferSize;
        if (Chance(3)) {
            FBufferSize = PickOf(smallBuffers);
            Drawn.insert("reader: small buffer");
        }
        const int trees = Pick(3) == 0 ? 2 : 1;
        for (int tree = 0; tree < trees; ++tree)
            Sink(Stream(2 + Pick(3)));
        if (Chance(2)) Sink(Select(LargeFile()));
        // The order of Items is the order of every pass.
        std::shuffle(structure.Items.begin(), structure.Items.end(), FRandom);
    }

    TRunOptions Options() { return {static_cast<TProgressPace>(Pick(3)), Chance(2)}; }
    // The buffer size of the Large files' readers in the engine's run (the reference's reader
    // keeps its own).
    size_t BufferSize() const { return FBufferSize; }

private:
    int Pick(size_t count) { return static_cast<int>(FRandom() % count); }
    bool Chance(int inEvery) { return Pick(static_cast<size_t>(inEvery)) == 0; }
    template <class T> const T& PickOf(const std::vector<T>& pool) {
        return pool[static_cast<size_t>(Pick(pool.size()))];
    }

    template <class T> T* Create(const char* drawn) {
        ++FItems;
        Drawn.insert(drawn);
        return FStructure->Create<T>();
    }

    std::string LineEnd() {
        static const std::vector<std::string> ends = {"\n", "\r\n", "\r", "\n", "\r\n"};
        const std::string& end = PickOf(ends);
        Drawn.insert(end == "\n" ? "input: LF" : end == "\r\n" ? "input: CR LF" : "input: lone CR");
        return end;
    }

    // Up to a few hundred bytes of lines, empty ones among them, with mixed line ends; the last
    // line may have none.
    std::string ShortText() {
        std::string text;
        // Most texts are UTF-8 throughout; in the others a piece may be a byte that is none.
        const bool utf8 = !Chance(3);
        const int lines = Pick(25);
        for (int line = 0; line < lines; ++line) {
            if (Chance(6))
                Drawn.insert("input: empty line");
            else
                for (int piece = Pick(12) + 1; piece > 0; --piece)
                    text += Piece(utf8);
            text += LineEnd();
        }
        if (Chance(2)) {
            text += "last";
            Drawn.insert("input: last line without end");
        }
        return text;
    }

    // One line about as long as the reader's buffer, a few bytes shorter or longer, so that its end
    // lies before the buffer's edge, across it or after it; short lines follow.
    std::string LongText() {
        const size_t edge = TFileReader::DefaultBufferSize;
        static const std::vector<size_t> lengths = {edge - 2, edge - 1, edge - 1, edge, edge + 1};
        std::string text(PickOf(lengths), 'a');
        for (size_t at = 0; at < text.size(); at += 1 + static_cast<size_t>(Pick(200)))
            text[at] = "bcxA0 "[Pick(6)];
        FLongEnd = PickOf(LongLineEnds);
        if (FLongEnd.size() > 1 && text.size() == edge - 1)
            Drawn.insert("input: line end across the buffer edge");
        text += FLongEnd;
        if (text.size() > edge) Drawn.insert("input: line longer than the buffer");
        for (int line = Pick(4); line > 0; --line)
            text += "short" + LineEnd();
        return text;
    }

    const std::string& Piece(bool utf8) {
        for (;;) {
            const std::string& piece = PickOf(Pieces);
            if (!utf8 && piece == "\xe9") Drawn.insert("input: no UTF-8");
            if (!utf8 || piece != "\xe9") return piece;
        }
    }

    // A Large file reading one of the inputs: lines, blocks or pieces ending at a separator.
    TLinkPoint* LargeFile() {
        auto* item = Create<TFileStreamItem>("largefile");
        const bool longInput = !FLongInput.empty() && !Chance(3);
        item->SetPath(longInput ? FLongInput : PickOf(FInputs));
        const int readType = Pick(3);
        item->SetReadType(readType);
        if (readType == TFileStreamItem::rtBlocks) {
            static const std::vector<std::string> shortBlocks = {"1", "2", "3", "7", "64"};
            static const std::vector<std::string> longBlocks = {"4096", "65535", "65536", "65537", "70000"};
            item->SetReadParam(PickOf(longInput ? longBlocks : shortBlocks));
            Drawn.insert("largefile: blocks");
            // Now and then a length no run takes, which halts the run as it starts.
            if (Chance(40)) {
                item->SetReadParam("0");
                Drawn.insert("largefile: no block length");
            }
        } else if (readType == TFileStreamItem::rtSeparator) {
            // The long line's own end as the separator, most often where it has one.
            item->SetReadParam(longInput && FLongEnd != "\n" && !Chance(4) ? FLongEnd : PickOf(Separators));
            Drawn.insert("largefile: separator");
        } else {
            Drawn.insert("largefile: lines");
        }
        if (longInput) Drawn.insert("largefile: long input");
        return item->lpOutput;
    }

    template <class T> T* WithPattern(T* item) {
        item->Pattern.SetPattern(PickOf(Patterns));
        item->Pattern.SetIgnoreCase(Chance(3));
        item->Pattern.SetMultiLine(Chance(3));
        return item;
    }

    // What takes an output that the tree does not go on with: nobody, a Drop, or a sink.
    void SideBranch(TLinkPoint* output) {
        switch (Pick(3)) {
        case 0: break;
        case 1: output->LinkTo(Create<TDropItem>("drop")->LinkPoint1); break;
        default: Sink(output);
        }
    }

    // An output that gives a stream of entries that ends, from a tree of about depth levels.
    TLinkPoint* Stream(int depth) {
        if (depth <= 0 || FItems >= 14) return LargeFile();
        switch (Pick(16)) {
        case 0:
        case 1: return LargeFile();
        case 2: return Through(Create<TStrUpperCase>("upper"), depth);
        case 3: return Through(Create<TStrLowercase>("lower"), depth);
        case 4: return Through(Create<TStrReverseItem>("reverse"), depth);
        case 5: return Through(Create<TStrTrimItem>("trim"), depth);
        case 6: return Through(Create<TCountItem>("count"), depth);
        case 7: return Through(Create<TMergeItem>("merge"), depth);
        case 8: return Through(Create<TInvertItem>("invert"), depth);
        case 9: {
            auto* item = WithPattern(Create<TReplaceItem>("replace"));
            item->Pattern.SetGlobal(Chance(2));
            item->SetReplaceText(PickOf(Replacements));
            return Through(item, depth);
        }
        case 10: return Select(Chance(2) ? Stream(depth - 1) : LargeFile());
        case 11: {
            auto* item = WithPattern(Create<TSplitItem>("split"));
            Stream(depth - 1)->LinkTo(item->lpInput);
            // A piece per pass: over the long line, a pattern that matches nearly every byte
            // would take a pass for each of them.
            if (ReadsLongInput(item)) item->Pattern.SetPattern(PickOf(SparsePatterns));
            const bool matches = Chance(2);
            SideBranch(matches ? item->lpNoMatch : item->lpMatch);
            return matches ? item->lpMatch : item->lpNoMatch;
        }
        case 12: {
            auto* item = Create<TLimitItem>("limit");
            // An Index without a count numbers without end: only a Limit ends it.
            (Chance(2) ? EndlessIndex() : Stream(depth - 1))->LinkTo(item->lpInput);
            Stream(depth - 1)->LinkTo(item->lpIndex);
            return item->lpOutput;
        }
        case 13: {
            auto* item = Index();
            Stream(depth - 1)->LinkTo(item->lpCount);
            return item->lpOutput;
        }
        default: {
            auto* item = Create<TJoinItem>("join");
            if (Chance(3)) item->AddInput();
            for (TLinkPoint* input : item->Inputs())
                Stream(depth - 1)->LinkTo(input);
            return item->lpOutput;
        }
        }
    }

    // A Select of input, and when input is a Large file's, of its lines: they may be searched a
    // buffer at a time.
    TLinkPoint* Select(TLinkPoint* input) {
        auto* item = WithPattern(Create<TSelectItem>("select"));
        if (auto* file = dynamic_cast<TFileStreamItem*>(input->Owner())) {
            file->SetReadType(TFileStreamItem::rtLines);
            Drawn.insert("select: lines of a Large file");
        }
        input->LinkTo(item->lpInput);
        const bool matches = Chance(2);
        SideBranch(matches ? item->lpNoMatch : item->lpMatch);
        return matches ? item->lpMatch : item->lpNoMatch;
    }

    // Whether a Large file upstream of the item reads the long input.
    bool ReadsLongInput(const TBaseItem* item) const {
        if (const auto* file = dynamic_cast<const TFileStreamItem*>(item))
            return !FLongInput.empty() && file->Path() == FLongInput;
        for (const auto& port : item->Ports())
            if (port->IsInputSide() && port->Peer() && ReadsLongInput(port->Peer()->Owner())) return true;
        return false;
    }

    template <class T> TLinkPoint* Through(T* item, int depth) {
        Stream(depth - 1)->LinkTo(item->lpInput);
        return item->lpOutput;
    }

    TIndexItem* Index() {
        auto* item = Create<TIndexItem>("index");
        static const std::vector<std::string> starts = {"1", "0", "-3", "100"}, steps = {"1", "2", "-1"},
                                              widths = {"0", "3", "6"};
        item->SetStartText(PickOf(starts));
        item->SetStepText(PickOf(steps));
        item->SetFormat(Pick(TIndexItem::FormatCount));
        item->SetFormatLengthText(PickOf(widths));
        return item;
    }

    TLinkPoint* EndlessIndex() {
        Drawn.insert("index: endless");
        return Index()->lpOutput;
    }

    // Ends a tree: a File written to a file of its own, a Viewer, a Drop, or a Count that pulls
    // by itself.
    void Sink(TLinkPoint* output) {
        switch (Pick(4)) {
        case 0: {
            auto* file = Create<TFileItem>("file");
            file->SetPath(FFolder.File("output" + std::to_string(FItems) + ".txt"));
            output->LinkTo(file->lpInput);
            break;
        }
        case 1: output->LinkTo(Create<TViewerItem>("viewer")->LinkPoint1); break;
        case 2: output->LinkTo(Create<TDropItem>("drop")->LinkPoint1); break;
        default: output->LinkTo(Create<TCountItem>("count")->lpInput);
        }
    }

    std::mt19937_64 FRandom;
    const TTempFolder& FFolder;
    TStructure* FStructure = nullptr;
    int FItems = 0;
    std::vector<std::string> FInputs;
    std::string FLongInput;
    std::string FLongEnd;
    size_t FBufferSize = TFileReader::DefaultBufferSize;
};

// The seeds a run checks: 1 to STRANDWISE_DIFF_SEEDS (300 unless set), or STRANDWISE_DIFF_SEED
// alone.
std::pair<uint64_t, uint64_t> SeedRange() {
    if (const uint64_t seed = EnvironmentNumber("STRANDWISE_DIFF_SEED", 0)) return {seed, seed};
    return {1, EnvironmentNumber("STRANDWISE_DIFF_SEEDS", DefaultSeeds)};
}

} // namespace

TEST(DifferentialRun, EveryPassOfRandomStructuresAsTheReferenceRunsIt) {
    TTempFolder folder;
    const auto [first, last] = SeedRange();
    int failures = 0;
    for (uint64_t seed = first; seed <= last && failures < 3; ++seed) {
        TGenerator generator(seed, folder);
        std::string text;
        {
            TStructure structure(StandardRegistry());
            generator.Make(structure);
            text = SaveStructureToText(structure);
        }
        const TRunOptions options = generator.Options();
        TFileReader::SetStandardBufferSize(generator.BufferSize());
        const TRunRecord engine =
            RunRecorded(StandardRegistry(), text, options, [](TStructure& structure, TRunHost& host) {
                structure.Engine().Host = &host;
                return structure.Engine().RunExecute();
            });
        TFileReader::SetStandardBufferSize(TFileReader::DefaultBufferSize);
        // The reference keeps the link records it made while the record is taken.
        std::unique_ptr<TReferenceEngine> referenceEngine;
        const TRunRecord reference =
            RunRecorded(ReferenceRegistry(), text, options, [&](TStructure& structure, TRunHost& host) {
                referenceEngine = std::make_unique<TReferenceEngine>(structure);
                return referenceEngine->Run(host);
            });
        const std::string difference = RecordDifference(engine, reference);
        const bool endless = engine.Result.Outcome == TRunOutcome::Stopped;
        if (difference.empty() && !endless) continue;
        ++failures;
        ADD_FAILURE() << "seed " << seed << " (STRANDWISE_DIFF_SEED=" << seed << " runs it alone), "
                      << OptionsText(options) << ": "
                      << (endless ? "the run did not end within " + std::to_string(PassLimit) + " passes"
                                  : difference)
                      << "\nstructure:\n"
                      << text;
    }
}

// The default seeds draw every kind, every read type, every line end and the long line, so that
// the run above covers them all.
TEST(DifferentialRun, TheSeedsDrawEveryKindReadTypeAndLineEnd) {
    TTempFolder folder;
    std::set<std::string> drawn;
    for (uint64_t seed = 1; seed <= DefaultSeeds; ++seed) {
        TGenerator generator(seed, folder);
        TStructure structure(StandardRegistry());
        generator.Make(structure);
        drawn.insert(generator.Drawn.begin(), generator.Drawn.end());
    }
    std::set<std::string> expected = {"largefile", "select",  "split", "replace", "count", "upper",
                                      "lower",     "reverse", "trim",  "limit",   "index", "join",
                                      "merge",     "invert",  "drop",  "file",    "viewer"};
    for (const char* reading :
         {"index: endless", "largefile: lines", "largefile: blocks", "largefile: no block length",
          "largefile: separator", "largefile: long input"})
        expected.insert(reading);
    for (const char* input :
         {"input: LF", "input: CR LF", "input: lone CR", "input: empty line", "input: last line without end",
          "input: line longer than the buffer", "input: line end across the buffer edge", "input: no UTF-8",
          "reader: small buffer", "select: lines of a Large file"})
        expected.insert(input);
    std::vector<std::string> missing;
    std::set_difference(expected.begin(), expected.end(), drawn.begin(), drawn.end(),
                        std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << "never drawn: " << ::testing::PrintToString(missing);
}
