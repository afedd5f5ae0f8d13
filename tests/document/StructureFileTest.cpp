/*
 * Structures are written as text, loaded back and compared byte for byte, in memory and through
 * real files. The fixture gives the tests a fresh structure whose engine has a quiet host, and
 * paths in the temporary folder that carry the test's name. The later tests turn to input that is
 * odd or broken: unknown kinds, references without a partner, bad numbers, paths that are no
 * regular file, folders that cannot be written to and other encodings. There they check what is
 * tolerated and counted, what ends the load or save with an error, and that such a failure keeps
 * the structure and its modified flag.
 */
#include "document/StructureFile.h"
#include "TestItems.h"
#include "items/Constant.h"
#include "items/Viewer.h"
#include "report/Report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both ends name lp111, and that shared reference is what makes them one link. The text is
// compared with a save byte for byte, so its attribute order, the missing white space between
// elements and the raw line feed in the value must stay exactly as the writer puts them.
const char ConstantToViewer[] =
    "<swData version=\"1.0\" scrollX=\"0\" scrollY=\"0\">"
    "<item class=\"const\" left=\"10\" top=\"20\" width=\"211\" height=\"194\">"
    "<link name=\"input\" ref=\"lp111\" color=\"$0000FF\"/><value wrap=\"1\">one\ntwo</value></item>"
    "<item class=\"viewer\" left=\"300\" top=\"20\" width=\"211\" height=\"194\" wrap=\"0\">"
    "<link name=\"input\" ref=\"lp111\" color=\"$0000FF\"/></item></swData>";

// Binary mode keeps CR bytes as they are in the file. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Host is declared before Structure, so it is destroyed after it and the engine's pointer to it
// stays valid for the structure's whole life.
struct TFileFixture : ::testing::Test {
    TQuietHost Host;
    TStructure Structure{TestRegistry()};
    void SetUp() override { Structure.Engine().Host = &Host; }
    // The running test's name keeps tests from sharing files; name is appended directly, so
    // several files of one test need different endings, such as "-cut.stw" and "-bad.stw".
    std::string TempPath(const std::string& name) {
        return ::testing::TempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
               name;
    }
};

} // namespace

TEST_F(TFileFixture, ConstantToViewerLoadsAndSavesTheSameDocument) {
    TLoadResult result = LoadStructureFromText(Structure, ConstantToViewer);
    EXPECT_TRUE(result.Loaded);
    EXPECT_EQ(result.Items, 2);
    // Two link elements count as one link, because each names one end of it.
    EXPECT_EQ(result.Links, 1);
    EXPECT_FALSE(Structure.Modified());
    ASSERT_EQ(Structure.Items.size(), 2u);
    auto* constant = dynamic_cast<TConstantItem*>(Structure.Items[0]);
    auto* viewer = dynamic_cast<TViewerItem*>(Structure.Items[1]);
    // Stops the test here if a cast gave null, since both pointers are dereferenced below.
    ASSERT_TRUE(constant && viewer);
    EXPECT_EQ(constant->Text(), "one\ntwo");
    EXPECT_TRUE(constant->WordWrap());
    EXPECT_EQ(constant->Left(), 10);
    EXPECT_EQ(constant->LinkPoint1->Peer(), viewer->LinkPoint1);

    std::string saved = SaveStructureToText(Structure);
    EXPECT_EQ(saved, ConstantToViewer);
    std::string path = TempPath(".stw");
    // Set by hand because the load left the flag clear; only then does the check after the save
    // show that saving clears it.
    Structure.SetModified(true);
    const TSaveResult saving = SaveStructure(Structure, path);
    EXPECT_EQ(saving.Items, 2u);
    EXPECT_EQ(saving.Links, 1);
    EXPECT_FALSE(Structure.Modified());
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(SaveStructureToText(Structure), saved) << "references start at lp111 in every save";
}

// Every kind of line end a text can hold comes back as it was: a lone CR and the CR of a CR LF are
// stored as character references, which no reader turns into a line break. A file whose texts hold
// only LF (every file of the earlier format) loads with LF, as the test above shows.
TEST_F(TFileFixture, ATextsLineEndsRoundTripByteForByte) {
    const std::string text = "x\r\ny\nz\r";
    Structure.Create<TConstantItem>()->SetText(text);
    const std::string path = TempPath(".stw");
    SaveStructure(Structure, path);
    // Looks at the stored bytes themselves, since a writer and a reader that both mishandled CR
    // could still agree with each other.
    EXPECT_NE(ReadFile(path).find(">x&#13;\ny\nz&#13;</value>"), std::string::npos) << ReadFile(path);
    TStructure loaded(TestRegistry());
    ASSERT_TRUE(LoadStructure(loaded, path).Loaded);
    EXPECT_EQ(static_cast<TConstantItem*>(loaded.Items[0])->Text(), text);
}

TEST_F(TFileFixture, LinkReferencesPairPerLinkAndWithinOneItem) {
    auto* a = Structure.Create<TProbeItem>();
    auto* b = Structure.Create<TProbeItem>();
    auto* c = Structure.Create<TProbeItem>();
    // Colours follow the order in which links are made, references the order in which the save
    // meets them. This first link gets $0000FF but lp112, because the save reaches a's input
    // before its output, and that input belongs to the second link, which becomes lp111 with
    // $00FF00.
    a->Output->LinkTo(b->Input);
    b->Output->LinkTo(a->Input);
    c->Output->LinkTo(c->Input); // a link within one item is stored and re-made too
    std::string saved = SaveStructureToText(Structure);
    const char expected[] = "<swData version=\"1.0\" scrollX=\"0\" scrollY=\"0\">"
                            "<item class=\"probe\" left=\"0\" top=\"0\" width=\"136\" height=\"91\">"
                            "<link name=\"input\" ref=\"lp111\" color=\"$00FF00\"/>"
                            "<link name=\"output\" ref=\"lp112\" color=\"$0000FF\"/></item>"
                            "<item class=\"probe\" left=\"0\" top=\"0\" width=\"136\" height=\"91\">"
                            "<link name=\"input\" ref=\"lp112\" color=\"$0000FF\"/>"
                            "<link name=\"output\" ref=\"lp111\" color=\"$00FF00\"/></item>"
                            "<item class=\"probe\" left=\"0\" top=\"0\" width=\"136\" height=\"91\">"
                            "<link name=\"input\" ref=\"lp113\" color=\"$FF0000\"/>"
                            "<link name=\"output\" ref=\"lp113\" color=\"$FF0000\"/></item></swData>";
    EXPECT_EQ(saved, expected);
    // Empties the structure so that the items and links checked below can only come from the saved
    // text.
    Structure.ClearStructure();
    TLoadResult result = LoadStructureFromText(Structure, saved);
    EXPECT_EQ(LoadSummary(result), "3 items loaded, 3 links");
    auto* lc = static_cast<TProbeItem*>(Structure.Items[2]);
    EXPECT_EQ(lc->Input->Peer(), lc->Output);
    EXPECT_EQ(static_cast<TProbeItem*>(Structure.Items[0])->Output->Peer(),
              static_cast<TProbeItem*>(Structure.Items[1])->Input);
}

// Kind names are case-sensitive, so "Viewer" is the unknown item and its link end is lost with it.
// That leaves the const's lp111 with one end; together with lp200, which nothing else names, this
// makes two unresolved links.
TEST_F(TFileFixture, UnknownKindsAndUnresolvedLinksAreCounted) {
    const char text[] = "<swData><!-- edited by hand -->\n"
                        "<item class=\"const\"><link name=\"input\" ref=\"lp111\" color=\"$0000FF\"/></item>"
                        "<item class=\"Viewer\"><link name=\"input\" ref=\"lp111\" color=\"$0000FF\"/></item>"
                        "<item class=\"viewer\"><link name=\"input\" ref=\"lp200\" color=\"$0000FF\"/></item>"
                        "</swData>";
    TLoadResult result = LoadStructureFromText(Structure, text);
    EXPECT_EQ(LoadSummary(result), "2 items loaded, 0 links, 1 unknown item, 2 unresolved links");
    EXPECT_TRUE(PaletteIsFree());
}

// Bad numbers in bounds and scroll positions do not end the load, unlike a bad link colour. A
// leading $ marks hexadecimal, so "$10" scrolls to 16, while "x" gives 0.
TEST_F(TFileFixture, BoundsOnLoad) {
    const char text[] = "<swData scrollX=\"$10\" scrollY=\"x\">"
                        "<item class=\"probe\" left=\"-20\" top=\"-3\" width=\"150\" height=\"100\"/>"
                        "<item class=\"probe\" left=\"40\" top=\"50\" width=\"wide\" height=\"100\"/>"
                        "<item class=\"const\" left=\"1\" top=\"2\" width=\"10\" height=\"10\"/></swData>";
    LoadStructureFromText(Structure, text);
    auto* first = Structure.Items[0];
    EXPECT_EQ(first->Left(), 0);
    EXPECT_EQ(first->Top(), 0);
    EXPECT_EQ(first->Width(), 150);
    // One unreadable bound discards the others too: the valid left of 40 is dropped along with the
    // width "wide", and the item has the default width of 136.
    auto* second = Structure.Items[1];
    EXPECT_EQ(second->Left(), 0) << "an item with a bad width keeps the place it was created at";
    EXPECT_EQ(second->Width(), 136);
    auto* constant = Structure.Items[2];
    EXPECT_EQ(constant->Width(), 154) << "size limits apply";
    EXPECT_EQ(constant->Height(), 82);
    EXPECT_EQ(Structure.ScrollX, 16);
    EXPECT_EQ(Structure.ScrollY, 0);
}

TEST_F(TFileFixture, ABadValueEndsTheLoadNamingTheAttributeAndTheItem) {
    // The bad colour sits in the second of three items, after a valid probe, so the checks below
    // also cover an item that precedes the error. The message counts items from 1.
    const char text[] =
        "<swData><item class=\"probe\"/><item class=\"tinyconst\">"
        "<link name=\"output\" ref=\"lp1\" color=\"red\"/></item><item class=\"probe\"/></swData>";
    Structure.SetModified(false);
    try {
        LoadStructureFromText(Structure, text);
        // FAIL returns from the test, so a load that throws nothing never reaches the checks after
        // the catch.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(
            e.what(),
            "attribute color of link output of item 2 (tinyconst): 'red' is not a valid integer value");
    }
    EXPECT_TRUE(Structure.Items.empty()) << "no item of the failed load stays";
    EXPECT_FALSE(Structure.Modified());
    EXPECT_TRUE(PaletteIsFree());
}

// A load that fails for any reason leaves the structure as it was: its items, links, names and
// whether it is modified.
TEST_F(TFileFixture, AFailedLoadLeavesTheStructureAsItWas) {
    std::string folder = ::testing::TempDir();
    std::string notXml = TempPath(".txt");
    std::ofstream(notXml) << "this is not XML";
    std::string truncated = TempPath("-cut.stw");
    std::ofstream(truncated) << std::string(ConstantToViewer).substr(0, 80);
    std::string badValue = TempPath("-bad.stw");
    std::ofstream(badValue) << "<swData><item class=\"const\"/><item class=\"join\" inputs=\"x\"/></swData>";
    // A pipe left by an interrupted run would make mkfifo fail, so it is removed first.
    const std::string pipe = TempPath("-pipe");
    ::unlink(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Each reason is a fragment looked for in the message. Nobody writes to the pipe and /dev/zero
    // has no end, so a loader that simply opened and read them to the end could hang; they have to
    // be refused by their file type.
    const std::pair<std::string, std::string> cases[] = {
        {folder, "is a folder"},
        {"/dev/zero", "/dev/zero: is not a regular file but a device"},
        {pipe, "is not a regular file but a pipe"},
        {TempPath("-missing.stw"), "No such file or directory"},
        {notXml, "at line 1, column"},
        {truncated, "at line 1, column"},
        {badValue, "attribute inputs of item 2 (join): 'x' is not a valid integer value"},
    };
    LoadStructureFromText(Structure, ConstantToViewer);
    // Names are kept separately because the saved text does not contain them, so comparing saves
    // would not notice a changed name.
    std::vector<std::string> names;
    for (auto* item : Structure.Items)
        names.push_back(item->Name());
    const std::string before = SaveStructureToText(Structure);
    // Both values are tried so that a failed load which sets the flag is caught as well as one
    // which clears it.
    for (bool modified : {false, true}) {
        for (auto& [path, reason] : cases) {
            SCOPED_TRACE(path);
            Structure.SetModified(modified);
            std::string message;
            // A failure arrives either as a result with Loaded false and a Reason or as an
            // EValueError; the text of either must hold the expected fragment.
            try {
                TLoadResult result = LoadStructure(Structure, path);
                EXPECT_FALSE(result.Loaded);
                message = result.Reason;
            } catch (const EValueError& e) {
                message = e.what();
            }
            EXPECT_NE(message.find(reason), std::string::npos) << message;
            EXPECT_EQ(SaveStructureToText(Structure), before);
            EXPECT_EQ(Structure.Modified(), modified);
            ASSERT_EQ(Structure.Items.size(), names.size());
            for (size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ(Structure.Items[i]->Name(), names[i]);
        }
    }
    ::unlink(pipe.c_str());
}

TEST_F(TFileFixture, AFailedSaveLeavesTheOldFile) {
    std::string path = TempPath(".stw");
    std::ofstream(path) << "old contents";
    Structure.Create<TProbeItem>();
    Structure.SetModified(true);
    std::string folderPath = ::testing::TempDir() + "/no-such-folder/x.stw";
    try {
        SaveStructure(Structure, folderPath);
        FAIL() << "no error";
    } catch (const EError& e) {
        EXPECT_NE(std::string(e.what()).find(folderPath), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Structure.Modified());

    // A folder that cannot be written to keeps the file there as it was.
    std::string lockedDir = TempPath("-locked");
    mkdir(lockedDir.c_str(), 0755);
    std::string locked = lockedDir + "/s.stw";
    // Written before the folder is locked, because creating a file needs write permission on its
    // folder.
    std::ofstream(locked) << "old contents";
    // Takes write permission from the folder only; the file's own mode is untouched. The save is
    // still expected to fail, so it must depend on writing to the folder and not just to the file.
    chmod(lockedDir.c_str(), 0555);
    if (access(lockedDir.c_str(), W_OK) != 0) { // root may write anywhere
        EXPECT_THROW(SaveStructure(Structure, locked), EError);
        EXPECT_EQ(ReadFile(locked), "old contents");
    }
    // Restores the permission so that the folder can be cleaned up and a repeated run can write
    // its file again.
    chmod(lockedDir.c_str(), 0755);
    SaveStructure(Structure, path);
    EXPECT_EQ(ReadFile(path).rfind("<swData", 0), 0u);
}

TEST_F(TFileFixture, EncodingsOtherProgramsWrite) {
    // UTF-16 with a byte order mark, and a declaration of Latin-1.
    std::string utf8 = "<swData><item class=\"tinyconst\"><value>caf\xc3\xa9</value></item></swData>";
    // FF FE marks little-endian order, so each ASCII character below is followed by a zero byte.
    std::string utf16 = "\xff\xfe";
    for (char c : std::string("<swData><item class=\"tinyconst\"><value>caf"))
        utf16 += std::string{c, '\0'};
    // The length is given because the literal holds a zero byte, at which a string built without
    // it would end. E9 00 is the letter U+00E9.
    utf16 += std::string("\xe9\0", 2);
    for (char c : std::string("</value></item></swData>"))
        utf16 += std::string{c, '\0'};
    std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                         "<swData><item class=\"tinyconst\"><value>caf\xe9</value></item></swData>";
    // Each load replaces the item of the one before, so the count stays 1, and the save writes the
    // letter as UTF-8 whatever encoding came in.
    for (const std::string& text : {utf8, utf16, latin1}) {
        LoadStructureFromText(Structure, text);
        ASSERT_EQ(Structure.Items.size(), 1u);
        EXPECT_NE(SaveStructureToText(Structure).find("caf\xc3\xa9"), std::string::npos);
    }
}
