// The file items' reader and writer when the disk or the file misbehaves: a full device, a file
// that shrinks or vanishes while it is read, an endless device, a read that is stopped.
#include "TempFolder.h"
#include "items/FileReader.h"
#include "items/FileWriter.h"
#include "xml/Errors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace {

// A type of its own lets the stop test tell the exception thrown by its check from an error the
// reader raises itself.
struct TStopped : std::runtime_error {
    TStopped() : std::runtime_error("stopped") {}
};

} // namespace

TEST(FileFaults, WritingToAFullDeviceNamesTheFile) {
    TFileWriter writer;
    writer.Create("/dev/full");
    // Write stands outside the try block: these few bytes wait in the writer's buffer, and the
    // device refuses them when Close hands them over.
    writer.Write("some bytes");
    try {
        writer.Close();
        FAIL() << "no error";
    } catch (const EError& e) {
        EXPECT_STREQ(e.what(), "Cannot write to file \"/dev/full\": No space left on device");
    }
    // A Close that throws still has to leave the writer closed.
    EXPECT_FALSE(writer.IsOpen());
}

TEST(FileFaults, AFolderIsNoFileToWriteOrRead) {
    TTempFolder folder;
    TFileWriter writer;
    EXPECT_THROW(writer.Create(folder.Path()), EError);
    TFileReader reader;
    try {
        reader.Open(folder.Path());
        FAIL() << "no error";
    } catch (const EError& e) {
        EXPECT_NE(std::string(e.what()).find(folder.Path()), std::string::npos) << e.what();
    }
}

TEST(FileFaults, AFileThatShrinksOrVanishesWhileReadEndsWithWhatIsLeft) {
    TTempFolder folder;
    const std::string path = folder.Write("shrinking.txt", std::string(300000, 'a'));
    {
        TFileReader reader;
        reader.Open(path, 4096);
        std::string data;
        reader.ReadBlock(1000, data);
        EXPECT_EQ(data.size(), 1000u);
        // The buffer holds up to 4096 bytes, of which 1000 are taken. Cutting the file to 5000
        // leaves at most 3096 buffered bytes and 904 more behind them, hence the limit of 4000.
        ASSERT_EQ(truncate(path.c_str(), 5000), 0);
        reader.ReadToEnd(data);
        EXPECT_LE(data.size(), 4000u) << "the buffer's rest, then nothing past the new end";
        EXPECT_TRUE(reader.AtEnd());
    }
    {
        folder.Write("vanishing.txt", "line 1\r\nline 2\r\n");
        TFileReader reader;
        reader.Open(folder.File("vanishing.txt"));
        // Removing the name does not remove the data of a file that is still open, so both lines
        // can still be read.
        ASSERT_EQ(unlink(folder.File("vanishing.txt").c_str()), 0);
        std::string data;
        EXPECT_TRUE(reader.ReadPiece("\r\n", data));
        EXPECT_EQ(data, "line 1\r\n");
        EXPECT_TRUE(reader.ReadPiece("\r\n", data));
        EXPECT_TRUE(reader.AtEnd());
    }
}

// An endless device is read in chunks with a look for a stop between them; a stopped read frees
// what it had read.
TEST(FileFaults, AStoppedReadOfAnEndlessDeviceFreesItsPiece) {
    struct TCase {
        const char* Name;
        void (*Read)(TFileReader&, std::string&);
    };
    const TCase cases[] = {
        {"whole file", [](TFileReader& r, std::string& d) { r.ReadToEnd(d); }},
        {"line", [](TFileReader& r, std::string& d) { r.ReadPiece("\r\n", d); }},
        {"huge block", [](TFileReader& r, std::string& d) { r.ReadBlock(size_t(1) << 40, d); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFileReader reader;
        int checks = 0;
        // The third check throws, so two chunks' checks must pass first. The zeros never contain
        // CR LF, and the block of 2^40 bytes is far too large to finish, so only the stop ends
        // these reads.
        reader.SetStopCheck([&] {
            if (++checks == 3) throw TStopped();
        });
        reader.Open("/dev/zero");
        std::string data = "old";
        EXPECT_THROW(c.Read(reader, data), TStopped);
        EXPECT_EQ(checks, 3);
        EXPECT_TRUE(data.empty());
        // An empty string may have a capacity above zero, so the comparison is with a new string
        // and not with 0.
        EXPECT_EQ(data.capacity(), std::string().capacity()) << "the piece's memory is given back";
    }
}
