// Structure files as a hostile user or a faulty disk gives them: deep nesting, NUL characters,
// bad values, failed loads, saves through links and onto special files.
#include "TempFolder.h"
#include "TestItems.h"
#include "TestNames.h"
#include "document/StructureFile.h"
#include "items/ConstSmall.h"
#include "items/Constant.h"
#include "items/FileStream.h"
#include "items/Viewer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test an empty structure whose engine reports to a quiet host. Host is declared before
// Structure and so is destroyed after it, which keeps the engine's pointer valid while the
// structure goes away.
struct TRobustFileFixture : ::testing::Test {
    TQuietHost Host;
    TStructure Structure{TestRegistry()};
    void SetUp() override { Structure.Engine().Host = &Host; }
};

// What the observers of a structure hear, one line per announcement.
struct TJournalObserver : TStructureObserver {
    std::vector<std::string> Lines;
    void ItemAdded(TBaseItem& item) override { Lines.push_back("added " + item.Name()); }
    void ItemRemoving(TBaseItem& item) override { Lines.push_back("removing " + item.Name()); }
    // Writes the two ends in the order they are announced, as "link ITEM.PORT ITEM.PORT", so a
    // journal also shows which end came first.
    void LinkMade(TLinkPoint& from, TLinkPoint& to) override {
        Lines.push_back("link " + from.Owner()->Name() + "." + from.LinkName + " " + to.Owner()->Name() +
                        "." + to.LinkName);
    }
};

struct TNulCase {
    std::string Name;
    std::string Document;
    std::string Where;
};

// GoogleTest calls this to describe a case, so a failure shows the name and not a document with
// NUL bytes in it.
void PrintTo(const TNulCase& c, std::ostream* out) {
    *out << c.Name;
}

// Repeats the set-up of TRobustFileFixture, because TestWithParam already brings its own Test base
// and a fixture must have just one.
class NulOnLoad : public ::testing::TestWithParam<TNulCase> {
protected:
    TQuietHost Host;
    TStructure Structure{TestRegistry()};
    void SetUp() override { Structure.Engine().Host = &Host; }
};

// Left open for the tests to add the text and the closing tags. It is 39 characters long, so the
// text of the value starts at column 40.
const std::string ValueItem = "<swData><item class=\"tinyconst\"><value>";

} // namespace

// Code that called itself once per level, in parsing, reading the value or freeing the tree, could
// run out of stack at this depth. The tags add nothing to the value, which is the innermost text
// alone.
TEST_F(TRobustFileFixture, TextNestedAHundredThousandDeepLoads) {
    std::string text = ValueItem;
    for (int i = 0; i < 100000; ++i)
        text += "<b>";
    text += "deep";
    for (int i = 0; i < 100000; ++i)
        text += "</b>";
    text += "</value></item></swData>";
    TLoadResult result = LoadStructureFromText(Structure, text);
    ASSERT_TRUE(result.Loaded);
    EXPECT_EQ(static_cast<TTinyConstItem*>(Structure.Items.at(0))->Value(), "deep");
}

// A NUL is reported through the result, with Loaded false and a Reason, whereas a bad number in an
// attribute is thrown as EConvertError.
TEST_P(NulOnLoad, IsRefusedSayingWhere) {
    TLoadResult result = LoadStructureFromText(Structure, GetParam().Document);
    EXPECT_FALSE(result.Loaded);
    EXPECT_NE(result.Reason.find("NUL"), std::string::npos) << result.Reason;
    EXPECT_NE(result.Reason.find(GetParam().Where), std::string::npos) << result.Reason;
}

// Columns count from 1 and point at the NUL or at the & of its reference: after the 39 characters
// of ValueItem the "a" is column 40 and the NUL column 41. In UTF-16 characters are counted, not
// bytes, and the byte order mark is left out, which gives column 3. Strings with a raw NUL need
// their length given, or they would end at it.
INSTANTIATE_TEST_SUITE_P(
    Documents, NulOnLoad,
    ::testing::Values(
        TNulCase{"decimal reference", ValueItem + "a&#0;bc</value></item></swData>", "line 1, column 41"},
        TNulCase{"hex reference", ValueItem + "a&#x000;</value></item></swData>", "line 1, column 41"},
        TNulCase{"in an attribute on line 2", "<swData>\n<item class=\"&#00;\"/></swData>",
                 "line 2, column 14"},
        TNulCase{"raw byte", ValueItem + std::string("a\0b", 3) + "</value></item></swData>",
                 "line 1, column 41"},
        TNulCase{"raw byte in UTF-16", std::string("\xff\xfe<\0a\0\0\0", 8), "line 1, column 3"}),
    TNamedCase());

// In CDATA the reference stays five plain characters, and the comment adds nothing to the value. A
// search of the raw document for "&#0;" would wrongly refuse both.
TEST_F(TRobustFileFixture, ReferencesToNulInCommentsAndCdataAreText) {
    const TLoadResult result = LoadStructureFromText(
        Structure, ValueItem + "<![CDATA[a&#0;b]]><!-- &#0; --></value></item></swData>");
    ASSERT_EQ(Structure.Items.size(), 1u) << result.Reason;
    EXPECT_EQ(static_cast<TTinyConstItem*>(Structure.Items[0])->Value(), "a&#0;b");
}

TEST_F(TRobustFileFixture, ATextHoldingNulIsRefusedAtSaveNamingTheItem) {
    TTempFolder folder;
    const std::string path = folder.Write("old.stw", "old contents");
    // Takes the first place, so that the constant is item 2 and the large file item 3 in the
    // messages.
    Structure.Create<TViewerItem>();
    auto* constant = Structure.Create<TConstantItem>();
    constant->SetText(std::string("bin\0ary", 7));
    auto* large = Structure.Create<TFileStreamItem>();
    Structure.SetModified(true);
    const char* const expected[] = {"Cannot save: the value of item 2 (const) holds a NUL byte at offset 3",
                                    "Cannot save: the attribute readparam of item 3 (largefile) holds a NUL "
                                    "byte at offset 1"};
    // One NUL is present per round. The first finds it in the constant, after "bin" at offset 3;
    // the end of that round mends the constant and puts a NUL into readparam, after ";" at offset
    // 1, for the second.
    for (const char* message : expected) {
        SCOPED_TRACE(message);
        try {
            SaveStructure(Structure, path);
            FAIL() << "no error";
        } catch (const EError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_THROW(SaveStructureToText(Structure), EError);
        // The refusal must come before the file is touched, and the structure must still count as
        // modified, since nothing was saved.
        EXPECT_EQ(ReadFileBytes(path), "old contents");
        EXPECT_TRUE(Structure.Modified());
        constant->SetText("binary");
        large->SetReadParam(std::string(";\0", 2));
    }
}

TEST_F(TRobustFileFixture, BadValuesNameTheAttributeAndTheItem) {
    struct TCase {
        const char* Item;
        const char* Message;
    };
    const TCase cases[] = {
        {"<item class=\"largefile\" readtype=\"lines\"/>",
         "attribute readtype of item 2 (largefile): 'lines' is not a valid integer value"},
        {"<item class=\"index\" indexFormat=\"$\"/>",
         "attribute indexFormat of item 2 (index): '$' is not a valid integer value"},
        {"<item class=\"multiply\" outputs=\"3x\"/>",
         "attribute outputs of item 2 (multiply): '3x' is not a valid integer value"},
        {"<item class=\"viewer\"><link name=\"input\" ref=\"a\" color=\"\"/></item>",
         "attribute color of link input of item 2 (viewer): '' is not a valid integer value"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        try {
            // The comment item in front makes the faulty item number 2. The number stays 2
            // although the same structure is loaded into again each round, so items left from a
            // failed load do not shift it.
            LoadStructureFromText(Structure,
                                  std::string("<swData><item class=\"comment\"/>") + c.Item + "</swData>");
            FAIL() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

TEST_F(TRobustFileFixture, ALoadThatSucceedsAnnouncesAsCreationDoes) {
    TJournalObserver journal;
    Structure.Create<TViewerItem>();
    // A copy, because the load removes this item. The observer is added after the item was
    // created, so the journal starts with the load.
    const std::string oldName = Structure.Items[0]->Name();
    Structure.AddObserver(&journal);
    TLoadResult result = LoadStructureFromText(
        Structure,
        "<swData scrollX=\"5\"><item class=\"tinyconst\" left=\"40\"><link name=\"output\" ref=\"a\"/>"
        "</item><item class=\"viewer\"><link name=\"input\" ref=\"a\"/></item></swData>");
    // The journal is a local that dies before the fixture's structure, and the ClearStructure
    // below must not reach it.
    Structure.RemoveObserver(&journal);
    ASSERT_TRUE(result.Loaded);
    ASSERT_EQ(Structure.Items.size(), 2u);
    const std::string a = Structure.Items[0]->Name(), b = Structure.Items[1]->Name();
    // The old item goes first, then the new ones come in document order, and the link is announced
    // last, from the viewer's input to the constant's output.
    EXPECT_EQ(journal.Lines, (std::vector<std::string>{"removing " + oldName, "added " + a, "added " + b,
                                                       "link " + b + ".input " + a + ".output"}));
    EXPECT_EQ(Structure.Items[0]->Structure(), &Structure);
    EXPECT_EQ(Structure.Items[0]->Left(), 40);
    EXPECT_EQ(Structure.ScrollX, 5);
    EXPECT_FALSE(Structure.Modified());
    // Summed over the palette, since which colour the link gets does not matter here. Clearing the
    // structure must give that colour back.
    int used = 0;
    for (int use : LinkColorUse)
        used += use;
    EXPECT_EQ(used, 1) << "one link, one palette colour";
    Structure.ClearStructure();
    EXPECT_TRUE(PaletteIsFree());
}

TEST_F(TRobustFileFixture, ASaveWritesThroughSymbolicLinks) {
    TTempFolder folder;
    mkdir(folder.File("real").c_str(), 0755);
    const std::string target = folder.Write("real/target.stw", "old");
    // A relative target is resolved from the folder holding the link, not from the working
    // directory. The dangling link points to a file that does not exist yet, which the save has to
    // create.
    ASSERT_EQ(symlink("real/target.stw", folder.File("link.stw").c_str()), 0);
    ASSERT_EQ(symlink(folder.File("link.stw").c_str(), folder.File("link-to-link.stw").c_str()), 0);
    ASSERT_EQ(symlink("real/new.stw", folder.File("dangling.stw").c_str()), 0);
    Structure.Create<TViewerItem>();
    const std::string text = SaveStructureToText(Structure);
    for (const char* name : {"link.stw", "link-to-link.stw", "dangling.stw"}) {
        SCOPED_TRACE(name);
        struct stat info {};
        SaveStructure(Structure, folder.File(name));
        // lstat looks at the link itself, where stat would follow it. A save that renamed a new
        // file over the given name would leave a regular file here.
        ASSERT_EQ(lstat(folder.File(name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
    }
    EXPECT_EQ(ReadFileBytes(target), text);
    EXPECT_EQ(ReadFileBytes(folder.File("real/new.stw")), text);
}

TEST_F(TRobustFileFixture, AHardLinkedFileGetsANewFileUnderTheSavedName) {
    TTempFolder folder;
    const std::string path = folder.Write("a.stw", "old");
    // Both names now share one file, so writing into it in place would change b.stw as well.
    ASSERT_EQ(link(path.c_str(), folder.File("b.stw").c_str()), 0);
    Structure.Create<TViewerItem>();
    SaveStructure(Structure, path);
    EXPECT_EQ(ReadFileBytes(path), SaveStructureToText(Structure));
    EXPECT_EQ(ReadFileBytes(folder.File("b.stw")), "old") << "the other name keeps the old text";
}

TEST_F(TRobustFileFixture, SavingOntoAFolderPipeOrDeviceIsRefusedAndLeavesIt) {
    TTempFolder folder;
    // Opening a pipe for writing normally waits for a reader, and this one has none, so the save
    // has to refuse it before opening it that way.
    mkfifo(folder.File("pipe").c_str(), 0644);
    ASSERT_EQ(symlink("/dev/null", folder.File("null-link").c_str()), 0);
    Structure.Create<TViewerItem>();
    Structure.SetModified(true);
    const std::pair<std::string, std::string> cases[] = {
        {folder.Path(), "it is a folder"},
        {folder.File("pipe"), "it is a pipe"},
        {"/dev/null", "it is a device"},
        {folder.File("null-link"), "it is a device"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        try {
            SaveStructure(Structure, path);
            FAIL() << "no error";
        } catch (const EError& e) {
            // The message names the path as it was given, even for the link to /dev/null, while
            // the reason describes what the link leads to. Text after the reason is left open.
            EXPECT_EQ(std::string(e.what()).rfind("Could not save \"" + path + "\": " + reason, 0), 0u)
                << e.what();
        }
        EXPECT_TRUE(Structure.Modified());
    }
    // A refused save must not have put a regular file in the pipe's place, and /dev/null must
    // still be there and writable.
    struct stat info {};
    ASSERT_EQ(lstat(folder.File("pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(access("/dev/null", W_OK), 0);
}
