/*
 * Puts file items into small structures, runs them, and compares the bytes on disk, the entries
 * passed on and the status texts with the expected ones. TWriting feeds an item from a scripted
 * source, and the structure's engine moves the entries; TReading links the item's output to a
 * recording consumer, and is either run by the engine or pulled by hand. Describe turns a list of
 * states and texts into one string, so a whole stream is compared at once. Other tests save a
 * structure as text and load it again to check the stored settings. The temporary folder has to
 * outlive the runs that use its paths.
 */
#include "TempFolder.h"
#include "TestItems.h"
#include "document/StructureFile.h"
#include "items/File.h"
#include "items/FileStream.h"

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty string as well, so an empty result does not show
// that the file exists. The extra parentheses around the first iterator keep the line from being
// parsed as a function declaration.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A script source linked to the "write to file" port of a file item.
template <class T> struct TWriting {
    // Structure has to stay the first member: the initializers below create their items in it, and
    // members are initialized in the order of declaration. The pointers are valid as long as the
    // structure keeps the items.
    TStructure Structure{TestRegistry()};
    TScriptItem* Source = Structure.Create<TScriptItem>();
    T* Item = Structure.Create<T>();
    TWriting(const std::string& path, const TAnswers& script) {
        Source->Script = script;
        Item->SetPath(path);
        Source->Output->LinkTo(Item->lpInput);
    }
};

// A file item whose "read from file" port is linked, driven by hand: RunStart, then pulls.
template <class T> struct TReading {
    TStructure Structure{TestRegistry()};
    T* Item = Structure.Create<T>();
    TRecordItem* Consumer = Structure.Create<TRecordItem>();
    explicit TReading(const std::string& path) {
        Item->SetPath(path);
        Item->lpOutput->LinkTo(Consumer->Input);
    }
    // Calls GetData a fixed number of times whatever it answers, so a test can also ask past the
    // end. Each pull gets a new string, which keeps the text of one answer from showing up in the
    // next.
    std::string Pull(int pulls) {
        TAnswers answers;
        Item->RunStart();
        for (int i = 0; i < pulls; ++i) {
            std::string data;
            TFlowState state = Item->GetData(Item->lpOutput, data);
            answers.emplace_back(state, data);
        }
        Item->RunEnd();
        return Describe(answers);
    }
};

const TFlowState One = TFlowState::OneItem;
const TFlowState Last = TFlowState::LastItem;
const TFlowState Only = TFlowState::OnlyItem;

} // namespace

TEST(FileItem, WritesEveryEntryByteForByte) {
    struct TCase {
        const char* Name;
        TAnswers Script;
        std::string Written;
        // An empty Status means that the text is not compared.
        std::string Status;
    };
    // The "-" beside NoneYet and NoneOnce must not reach the file, since those states bring no
    // entry. The strings with a NUL byte are given their length, as the literal would otherwise
    // end there: the entries of 2, 0 and 2 bytes make the 4 bytes written.
    const TCase cases[] = {
        {"three entries", {{One, "x"}, {One, "y"}, {Last, "z"}}, "xyz", "writing last item"},
        {"a single value", {{Only, "a\r\nb"}}, "a\r\nb", "writing only item"},
        {"no entries", {}, "", "out of items"},
        {"waits", {{TFlowState::NoneYet, "-"}, {TFlowState::NoneOnce, "-"}, {Last, "z"}}, "z", ""},
        {"bytes as they are",
         {{One, std::string("\0\r", 2)}, {One, ""}, {Last, "\n\xff"}},
         std::string("\0\r\n\xff", 4),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        // The file starts with other contents, so each case also shows that they are replaced,
        // even when the script has no entries and the file ends up empty.
        std::string path = folder.Write("out.txt", "old contents");
        TWriting<TFileItem> run(path, c.Script);
        TRunResult result = run.Structure.Engine().RunExecute();
        EXPECT_EQ(result.Message, "Done");
        EXPECT_EQ(Contents(path), c.Written);
        if (!c.Status.empty()) {
            EXPECT_EQ(run.Item->StatusText, c.Status);
        }
        EXPECT_EQ(run.Item->Caption(), " File");
    }
}

TEST(FileItem, ReadsTheWholeFileOnceAndThenEmptyTexts) {
    TTempFolder folder;
    // The whole text comes with the first pull. Later pulls answer OnlyItem with an empty text and
    // not OutOfItems, so the state alone does not tell a consumer that the file is used up.
    EXPECT_EQ(TReading<TFileItem>(folder.Write("a", "one\r\ntwo\n")).Pull(3),
              "OnlyItem(one\r\ntwo\n) OnlyItem() OnlyItem()");
    // An empty file gives the same answer from the first pull on.
    EXPECT_EQ(TReading<TFileItem>(folder.Write("b", "")).Pull(2), "OnlyItem() OnlyItem()");
}

TEST(FileItem, BothPortsLinkedPassesEachWrittenEntryOnOnce) {
    TTempFolder folder;
    std::string path = folder.File("out.txt");
    TWriting<TFileItem> run(path, {{One, "x"}, {One, "y"}, {Last, "z"}});
    auto* consumer = run.Structure.Create<TRecordItem>();
    run.Item->lpOutput->LinkTo(consumer->Input);
    run.Structure.Engine().RunExecute();
    EXPECT_EQ(Describe(consumer->Got), "OneItem(x) OneItem(y) LastItem(z)");

    // A consumer that asks every other pass misses the entries written meanwhile.
    consumer->Every = 2;
    // Next is the source's place in its script; without setting it back the second run would have
    // no entries to write.
    run.Source->Next = 0;
    run.Structure.Engine().RunExecute();
    // The item keeps one entry for its output: x is replaced by y before the consumer asks, while
    // the file still gets all three.
    EXPECT_EQ(Describe(consumer->Got), "OneItem(y) LastItem(z)");
    EXPECT_EQ(Contents(path), "xyz");
    std::string data;
    // Once the run has ended, the output has nothing more to give.
    EXPECT_EQ(run.Item->GetData(run.Item->lpOutput, data), TFlowState::OutOfItems);
}

TEST(FileItem, AfterTheLastEntryIsTakenThePassThroughAnswersNoneYet) {
    TTempFolder folder;
    TWriting<TFileItem> run(folder.File("out.txt"), {{Only, "x"}});
    auto* consumer = run.Structure.Create<TRecordItem>();
    run.Item->lpOutput->LinkTo(consumer->Input);
    // Driven by hand, with one pass and then two pulls, to see what an engine run would hide: the
    // answer to a consumer that asks again before anything new is written.
    run.Item->RunStart();
    bool done = true;
    run.Item->RunPass(done);
    std::string data;
    EXPECT_EQ(run.Item->GetData(run.Item->lpOutput, data), Only);
    EXPECT_EQ(data, "x");
    // The entry is handed out once. A second OnlyItem here would make the consumer take x twice.
    EXPECT_EQ(run.Item->GetData(run.Item->lpOutput, data), TFlowState::NoneYet);
    run.Item->RunEnd();
}

TEST(FileItem, AFileThatCannotBeOpenedIsShownAndTheRunGoesOn) {
    TTempFolder folder;
    std::string missing = folder.File("missing.txt");
    TReading<TFileItem> reading(missing);
    TRunResult result = reading.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Message, "Done");
    EXPECT_EQ(reading.Item->StatusText, "Cannot open file \"" + missing + "\": No such file or directory");
    // The consumer is told at its first request that nothing will come, so it does not wait for a
    // file that is not open.
    EXPECT_EQ(Describe(reading.Consumer->Got), "OutOfItems()");

    std::string nowhere = folder.File("no/such/folder.txt");
    TWriting<TFileItem> writing(nowhere, {{Only, "x"}});
    result = writing.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Message, "Done");
    EXPECT_EQ(writing.Item->StatusText, "Cannot create file \"" + nowhere + "\": No such file or directory");
    // The source was never asked: with no file to write to, the item leaves the entries where they
    // are.
    EXPECT_EQ(writing.Source->Next, 0u);
}

TEST(FileItem, AWriteErrorHaltsTheRunNamingTheFile) {
    // Small entries fail when the buffer is handed over at the end of the run, a large one at once.
    for (size_t size : {3, 1 << 20}) {
        SCOPED_TRACE(size);
        TWriting<TFileItem> run("/dev/full", {{One, std::string(size, 'x')}, {Last, "y"}});
        TRunResult result = run.Structure.Engine().RunExecute();
        // Unlike a file that cannot be opened, which shows only in the status text while the run
        // ends with "Done", a failed write halts the run and becomes its message.
        EXPECT_TRUE(result.Halted);
        EXPECT_EQ(result.Message, "Cannot write to file \"/dev/full\": No space left on device");
    }
}

TEST(FileItem, WithNeitherPortLinkedNothingIsOpened) {
    TTempFolder folder;
    TStructure structure(TestRegistry());
    auto* file = structure.Create<TFileItem>();
    file->SetPath(folder.File("never.txt"));
    TRunResult result = structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 1);
    // Opening for reading does not create a file, so this check cannot itself bring about what it
    // looks for.
    EXPECT_FALSE(std::ifstream(folder.File("never.txt")).good());
}

TEST(FileItem, DeletingItBridgesItsLinksWhenBothAreLinked) {
    TStructure structure(TestRegistry());
    auto* source = structure.Create<TScriptItem>();
    auto* file = structure.Create<TFileStreamItem>();
    auto* consumer = structure.Create<TRecordItem>();
    source->Output->LinkTo(file->lpInput);
    file->lpOutput->LinkTo(consumer->Input);
    structure.DestroyItem(file);
    // The two neighbours are now linked to each other, as if the item had never stood between
    // them.
    EXPECT_EQ(source->Output->Peer(), consumer->Input);

    auto* other = structure.Create<TFileItem>();
    // The source is still linked to the consumer from the step above; this link takes the place of
    // that one.
    source->Output->LinkTo(other->lpInput);
    structure.DestroyItem(other);
    // With only its input linked the item has no second neighbour to pass the link to, so the
    // source ends up free.
    EXPECT_FALSE(source->Output->IsLinked());
}

TEST(FileItem, StoredForms) {
    TStructure structure(TestRegistry());
    auto* file = structure.Create<TFileItem>();
    // The spaces at both ends belong to the path and have to survive saving and loading.
    file->SetPath(" dir/a b.txt ");
    auto* large = structure.Create<TFileStreamItem>();
    large->SetPath("big.log");
    large->SetReadType(TFileStreamItem::rtSeparator);
    // The trailing space is part of the separator and must not be trimmed from the attribute
    // either.
    large->SetReadParam("; ");
    std::string saved = SaveStructureToText(structure);
    EXPECT_NE(saved.find("height=\"113\" lineEnds=\"keep\"><path> dir/a b.txt </path></item>"),
              std::string::npos)
        << saved;
    EXPECT_NE(
        saved.find("height=\"137\" readtype=\"2\" readparam=\"; \" lineEnds=\"keep\"><path>big.log</path>"),
        std::string::npos)
        << saved;

    TStructure loaded(TestRegistry());
    LoadStructureFromText(loaded, saved);
    // The casts below rely on both items being there and in the order they were created, so a
    // wrong count ends the test here.
    ASSERT_EQ(loaded.Items.size(), 2u);
    EXPECT_EQ(static_cast<TFileItem*>(loaded.Items[0])->Path(), " dir/a b.txt ");
    auto* back = static_cast<TFileStreamItem*>(loaded.Items[1]);
    EXPECT_EQ(back->Path(), "big.log");
    EXPECT_EQ(back->ReadType(), TFileStreamItem::rtSeparator);
    EXPECT_EQ(back->ReadParam(), "; ");
}

TEST(LargeFileItem, ANewItemReadsLinesAndAnUnknownStoredTypeSelectsNone) {
    TStructure structure(TestRegistry());
    EXPECT_EQ(structure.Create<TFileStreamItem>()->ReadType(), TFileStreamItem::rtLines);
    // A missing attribute keeps the default, lines. Numbers outside the known types, above or
    // below, load as rtNone without an error; it is the start of a run that refuses an unknown
    // type.
    const std::pair<const char*, int> cases[] = {{"", TFileStreamItem::rtLines},
                                                 {" readtype=\"1\"", TFileStreamItem::rtBlocks},
                                                 {" readtype=\"3\"", TFileStreamItem::rtNone},
                                                 {" readtype=\"-1\"", TFileStreamItem::rtNone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        LoadStructureFromText(structure, std::string("<swData><item class=\"largefile\"") + c.first +
                                             "><path>x</path></item></swData>");
        // Each load replaces what the structure held: the count stays 1 although an item was there
        // before.
        ASSERT_EQ(structure.Items.size(), 1u);
        EXPECT_EQ(static_cast<TFileStreamItem*>(structure.Items[0])->ReadType(), c.second);
    }
}

TEST(LargeFileItem, CutsTheFileByItsReadType) {
    struct TCase {
        const char* Name;
        std::string Text;
        // 0 cuts at line ends, 1 into blocks, 2 at a separator. Param is the block length or the
        // separator, and is left empty for lines.
        int ReadType;
        std::string Param;
        // May be more than the number of pieces, to show the answers after the end. Lines and
        // separators then give OutOfItems; blocks go on giving an empty LastItem.
        int Pulls;
        std::string Stream;
    };
    // With 1022 bytes before it, the three-byte separator covers offsets 1022 to 1024 and so
    // crosses the 1024-byte boundary. One more dot puts the CR at offset 1023 and the LF at 1024,
    // which splits the line end in the same place.
    std::string filler(1022, '.');
    const TCase cases[] = {
        {"lines", "a\r\nb\r\n", 0, "", 3, "OneItem(a\r\n) LastItem(b\r\n) OutOfItems()"},
        {"last line unended", "a\r\nb", 0, "", 3, "OneItem(a\r\n) LastItem(b) OutOfItems()"},
        {"LF only", "a\nb\n", 0, "", 3, "OneItem(a\n) LastItem(b\n) OutOfItems()"},
        {"CR LF and LF mixed", "a\r\nb\nc", 0, "", 4, "OneItem(a\r\n) OneItem(b\n) LastItem(c) OutOfItems()"},
        {"lone CR ends nothing", "a\rb\r", 0, "", 2, "LastItem(a\rb\r) OutOfItems()"},
        {"empty lines", "\n\r\n\n", 0, "", 4, "OneItem(\n) OneItem(\r\n) LastItem(\n) OutOfItems()"},
        {"CR CR LF", "a\r\r\nb", 0, "", 2, "OneItem(a\r\r\n) LastItem(b)"},
        {"empty file, lines", "", 0, "", 2, "OutOfItems() OutOfItems()"},
        {"empty file, separator", "", 2, ";", 1, "OutOfItems()"},
        {"empty file, blocks", "", 1, "4", 2, "LastItem() LastItem()"},
        {"exactly two blocks", "abcd", 1, "2", 4, "OneItem(ab) LastItem(cd) LastItem() LastItem()"},
        {"short last block", "abcde", 1, "$2", 4, "OneItem(ab) OneItem(cd) LastItem(e) LastItem()"},
        {"one long block", "abc", 1, "100", 2, "LastItem(abc) LastItem()"},
        {"separator", "x;y;z", 2, ";", 4, "OneItem(x;) OneItem(y;) LastItem(z) OutOfItems()"},
        {"ends with separator", "x;", 2, ";", 2, "LastItem(x;) OutOfItems()"},
        {"separator at the 1024-byte boundary", filler + "<+>tail", 2, "<+>", 3,
         "OneItem(" + filler + "<+>) LastItem(tail) OutOfItems()"},
        {"line end at the 1024-byte boundary", filler + ".\r\n" + filler + "\r\n", 0, "", 3,
         "OneItem(" + filler + ".\r\n) LastItem(" + filler + "\r\n) OutOfItems()"},
    };
    TTempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TReading<TFileStreamItem> reading(folder.Write("in.txt", c.Text));
        reading.Item->SetReadType(c.ReadType);
        reading.Item->SetReadParam(c.Param);
        // The last piece must already carry LastItem, so the item has to know that nothing follows
        // before it answers: "abcd" in blocks of 2 gives OneItem(ab) and LastItem(cd), not a
        // further empty piece to mark the end.
        EXPECT_EQ(reading.Pull(c.Pulls), c.Stream);
    }
}

TEST(LargeFileItem, ReadsThroughARun) {
    TTempFolder folder;
    TReading<TFileStreamItem> reading(folder.Write("in.txt", "1\r\n2\r\n3"));
    TRunResult result = reading.Structure.Engine().RunExecute();
    EXPECT_EQ(result.Message, "Done");
    // The engine's run stops asking after LastItem; the OutOfItems seen when pulling by hand does
    // not appear here.
    EXPECT_EQ(Describe(reading.Consumer->Got), "OneItem(1\r\n) OneItem(2\r\n) LastItem(3)");
}

TEST(LargeFileItem, BadSettingsStopEveryRunAtItsStart) {
    struct TCase {
        int ReadType;
        std::string Param;
        std::string Cause;
    };
    const TCase cases[] = {
        {2, "", "LargeFile: Please provide separator"},
        {1, "ten", "'ten' is not a valid integer value"},
        {1, "0", "LargeFile: Block length must be 1 or more"},
        {1, "-3", "LargeFile: Block length must be 1 or more"},
        {-1, "", "LargeFile: Unknown ReadType"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cause);
        TTempFolder folder;
        std::string path = folder.Write("kept.txt", "kept");
        // Unlinked, reading and writing: the file is never touched.
        for (int links = 0; links < 3; ++links) {
            TStructure structure(TestRegistry());
            auto* item = structure.Create<TFileStreamItem>();
            auto* other = structure.Create<TRecordItem>();
            auto* source = structure.Create<TScriptItem>();
            item->SetPath(path);
            item->SetReadType(c.ReadType);
            item->SetReadParam(c.Param);
            if (links == 1) item->lpOutput->LinkTo(other->Input);
            if (links == 2) source->Output->LinkTo(item->lpInput);
            TRunResult result = structure.Engine().RunExecute();
            EXPECT_TRUE(result.Halted);
            // The run halts before its first pass. An unlinked item with valid settings would get
            // one pass.
            EXPECT_EQ(result.Passes, 0);
            EXPECT_EQ(result.Message, "LargeFile initialization error: " + c.Cause);
            // In the writing round this shows the order of steps: creating the file would empty
            // it, so the settings have to be checked first.
            EXPECT_EQ(Contents(path), "kept");
        }
    }
}

TEST(LargeFileItem, WritesLikeTheFileItem) {
    TTempFolder folder;
    TWriting<TFileStreamItem> run(folder.File("out.txt"), {{One, "x"}, {One, "y"}, {Last, "z"}});
    run.Item->SetReadType(TFileStreamItem::rtBlocks);
    // A valid length is needed even though nothing is read: the read settings are checked at the
    // start of writing runs too, and "0" would halt this one.
    run.Item->SetReadParam("1");
    EXPECT_EQ(run.Structure.Engine().RunExecute().Message, "Done");
    EXPECT_EQ(Contents(folder.File("out.txt")), "xyz");
    EXPECT_EQ(run.Item->StatusText, "writing last item");
}

// What each choice writes for CR LF, LF and mixed entries, a CR LF cut between two entries
// included; the entries passed on keep their bytes. Both kinds write through the same writer.
TEST(FileItem, WritesTheLineEndsItIsSetTo) {
    // The CR that ends the second entry belongs to the LF that starts the third, so the writer
    // cannot decide about it until the next entry comes. With lf, "c\r" and "\nd\re" become
    // "c\nd\re"; with cr lf the pair stays one CR LF and is not doubled. The CR before e and the
    // one at the very end have no LF after them and stay as they are, and the last one must still
    // be written when no entry follows.
    const TAnswers script = {{One, "a\r\nb\n"}, {One, "c\r"}, {One, "\nd\re"}, {Last, "\r"}};
    const std::string passed = "a\r\nb\nc\r\nd\re\r";
    struct TCase {
        const char* Name;
        // 0 keeps the bytes, 1 writes LF, 2 writes CR LF.
        int LineEnds;
        std::string Written;
    };
    const TCase cases[] = {
        {"as they come", 0, passed},
        {"lf", 1, "a\nb\nc\nd\re\r"},
        {"cr lf", 2, "a\r\nb\r\nc\r\nd\re\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        TWriting<TFileItem> file(folder.File("file.txt"), script);
        file.Item->SetLineEnds(c.LineEnds);
        auto* consumer = file.Structure.Create<TRecordItem>();
        file.Item->lpOutput->LinkTo(consumer->Input);
        EXPECT_EQ(file.Structure.Engine().RunExecute().Message, "Done");
        EXPECT_EQ(Contents(folder.File("file.txt")), c.Written);
        std::string received;
        for (const std::string& entry : consumer->Entries())
            received += entry;
        // The same text is expected for all three choices: the conversion concerns the file alone,
        // never the entries handed to the consumer.
        EXPECT_EQ(received, passed);

        TWriting<TFileStreamItem> large(folder.File("large.txt"), script);
        large.Item->SetLineEnds(c.LineEnds);
        EXPECT_EQ(large.Structure.Engine().RunExecute().Message, "Done");
        EXPECT_EQ(Contents(folder.File("large.txt")), c.Written);
    }
}

TEST(FileItem, LineEndsAreStoredByNameAndAnUnknownNameIsRefused) {
    TStructure structure(TestRegistry());
    structure.Create<TFileItem>()->SetLineEnds(2);
    const std::string saved = SaveStructureToText(structure);
    EXPECT_NE(saved.find(" lineEnds=\"crlf\""), std::string::npos) << saved;
    TStructure loaded(TestRegistry());
    ASSERT_TRUE(LoadStructureFromText(loaded, saved).Loaded);
    EXPECT_EQ(static_cast<TFileItem*>(loaded.Items[0])->LineEnds(), 2);

    // An item stored without the attribute loads as 0, which keeps the line ends as they come.
    TStructure old(TestRegistry());
    ASSERT_TRUE(
        LoadStructureFromText(old, R"(<swData><item class="file"><path>p</path></item></swData>)").Loaded);
    EXPECT_EQ(static_cast<TFileItem*>(old.Items[0])->LineEnds(), 0);

    TStructure bad(TestRegistry());
    // An unknown name is an error that stops the load, unlike an unknown readtype number, which
    // loads as rtNone. The message counts items from 1 and lists the names that are accepted.
    try {
        LoadStructureFromText(bad,
                              R"(<swData><item class="file" lineEnds="dos"><path>p</path></item></swData>)");
        ADD_FAILURE() << "an unknown name loaded";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "attribute lineEnds of item 1 (file): 'dos' is not a valid value: use keep, lf or crlf");
    }
}
