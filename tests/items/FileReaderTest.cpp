/*
 * Compares what the reader cuts from a file with a plain search of the same text in memory, using
 * buffers so small that terminators, lines and blocks cross their ends; the buffer size must never
 * change the result. CutPlainly gives the expected pieces, while CutWithReader and CutIntoLines
 * open a reader and read until AtEnd. Pieces keep their terminators, so joined together they give
 * back the file. The writer's tests check the bytes it leaves on disk, the error of a full device,
 * and that a file in use by a reader or writer is refused to another writer.
 */
#include "items/FileReader.h"
#include "TempFolder.h"
#include "items/FileWriter.h"
#include "xml/Errors.h"

#include <gtest/gtest.h>

namespace {

// The pieces of text cut after every occurrence of terminator, the straightforward way.
std::vector<std::string> CutPlainly(const std::string& text, const std::string& terminator) {
    // Text after the last terminator becomes a final piece, but a terminator at the very end adds
    // no empty one, and an empty text gives no pieces. "aaab aab ab" cut at "aab" is found at 1,
    // so the first piece ends at 4: "aaab", " aab", " ab".
    std::vector<std::string> pieces;
    size_t start = 0;
    // The terminator must not be empty: it would be found at start itself, end would equal start,
    // and the loop would not finish.
    while (start < text.size()) {
        size_t found = text.find(terminator, start);
        size_t end = found == std::string::npos ? text.size() : found + terminator.size();
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

std::vector<std::string> CutWithReader(const std::string& path, const std::string& terminator,
                                       size_t bufferSize) {
    TFileReader reader;
    reader.Open(path, bufferSize);
    std::vector<std::string> pieces;
    std::string piece;
    // AtEnd is asked before each read and has to be true as soon as the last byte is handed out.
    // Otherwise an empty file, or one ending in a terminator, would give an extra empty piece.
    while (!reader.AtEnd()) {
        reader.ReadPiece(terminator, piece);
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace

TEST(FileReader, CutsAtTerminatorsWhereverTheBufferEnds) {
    struct TCase {
        std::string Text;
        std::string Terminator;
    };
    // Several texts hold false starts that overlap the real match: in "aaab" the search for "aab"
    // fails at the third a, yet has to keep the two before the b. A search that began afresh after
    // each mismatch would miss it.
    const TCase cases[] = {
        {"a\r\nb\r\n", "\r\n"},         {"a\r\nbc", "\r\n"}, {"a\nb\rc\r\r\nd", "\r\n"},
        {"\r\n\r\n\r\n", "\r\n"},       {"x;y;z", ";"},      {"aaab aab ab", "aab"},
        {"abababcabc", "abc"},          {"--+--+-++", "-+"}, {"no terminator here", "<end>"},
        {"ends with it<end>", "<end>"}, {"éàü|é|ü", "é|"},   {"", "\r\n"},
    };
    TTempFolder folder;
    for (const auto& c : cases) {
        std::string path = folder.Write("text", c.Text);
        // These sizes move the end of the buffer through the terminators, and the smallest are
        // shorter than "<end>", which then spreads over several fills.
        for (size_t bufferSize = 1; bufferSize <= 9; ++bufferSize) {
            SCOPED_TRACE(c.Text + " with a buffer of " + std::to_string(bufferSize));
            EXPECT_EQ(CutWithReader(path, c.Terminator, bufferSize), CutPlainly(c.Text, c.Terminator));
        }
    }
}

// ReadLine takes no terminator. It cuts after each LF, and a CR before it is kept as part of the
// line, which is why the expected pieces are cut at "\n".
std::vector<std::string> CutIntoLines(const std::string& path, size_t bufferSize) {
    TFileReader reader;
    reader.Open(path, bufferSize);
    std::vector<std::string> lines;
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        lines.push_back(line);
    }
    return lines;
}

TEST(FileReader, CutsLinesWhereverTheBufferEnds) {
    const std::string texts[] = {
        "",
        "a\nb\n",
        "no final line end",
        "a\nlast",
        "\n\n\n",
        "\na\n\nb\n\n",
        "a\r\nb\r\n\r\nc",
        "lone\rcr\r\r\n\r",
        std::string(40, 'x') + "\n" + std::string(25, 'y') + "\r\n" + std::string(70, 'z'),
        "\xff\xfe\n\xc3\xa9\n",
        // More line ends than the reader lists at a time.
        std::string(40000, '\n') + "x\r\ny",
        [] {
            // Every seventh line, starting with the first, is an empty one with CR LF, the others
            // are "a" with LF, so line lengths and line ends vary over a long list.
            std::string lines;
            for (int i = 0; i < 30000; ++i)
                lines += i % 7 ? "a\n" : "\r\n";
            return lines;
        }(),
    };
    TTempFolder folder;
    for (const std::string& text : texts) {
        std::string path = folder.Write("text", text);
        for (size_t bufferSize : {1, 2, 3, 4, 5, 7, 8, 16, 33, 64, 20000, 65536}) {
            // Only the start of the text goes into the trace, as some texts have tens of thousands
            // of bytes.
            SCOPED_TRACE(text.substr(0, 80) + " with a buffer of " + std::to_string(bufferSize));
            EXPECT_EQ(CutIntoLines(path, bufferSize), CutPlainly(text, "\n"));
        }
    }
}

TEST(FileReader, TellsWhichLineOfTheBufferWasHandedOut) {
    TTempFolder folder;
    std::string path = folder.Write("text", "ab\ncd\r\nlong line\nx");
    TFileReader reader;
    // The first 12 bytes hold "ab\n" and "cd\r\n", 7 bytes in all, and the first 5 of "long
    // line\n". That line crosses the end of the buffer, so it has no place in the buffer's list;
    // "x" has none because no line end follows it.
    reader.Open(path, 12);
    std::string line;
    TFileReader::TBufferLines lines;
    struct TStep {
        const char* Line;
        bool InBuffer;
        size_t Index;
    };
    const TStep steps[] = {
        {"ab\n", true, 0}, {"cd\r\n", true, 1}, {"long line\n", false, 0}, {"x", false, 0}};
    uint64_t firstGeneration = 0;
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Line);
        reader.ReadLine(line);
        EXPECT_EQ(line, step.Line);
        ASSERT_EQ(reader.LastLineInBuffer(lines), step.InBuffer);
        if (!step.InBuffer) continue;
        EXPECT_EQ(lines.Line, step.Index);
        EXPECT_EQ(lines.Count, 2u);
        // Ends holds the offset of each line's LF from Begin. For "cd\r\n" that is 6, and 6 - 4 +
        // 1 = 3 is where the line starts.
        EXPECT_EQ(std::string(lines.Begin + lines.Ends[lines.Line] - line.size() + 1, line.size()), line);
        if (!firstGeneration) firstGeneration = lines.Generation;
        // Both lines come from the same fill of the buffer, so the generation may not change
        // between them; 0 stands for none seen yet.
        EXPECT_EQ(lines.Generation, firstGeneration);
    }
    reader.ReadBlock(1, line);
    EXPECT_FALSE(reader.LastLineInBuffer(lines));
}

TEST(FileReader, BlocksAndTheRestOfTheFile) {
    TTempFolder folder;
    std::string path = folder.Write("text", "0123456789");
    // The three ways of reading are mixed on one reader, as each has to go on exactly where the
    // one before stopped, whether the bytes are already in the buffer or not.
    for (size_t bufferSize : {1, 3, 4, 64}) {
        SCOPED_TRACE(bufferSize);
        TFileReader reader;
        reader.Open(path, bufferSize);
        std::string data;
        reader.ReadBlock(4, data);
        EXPECT_EQ(data, "0123");
        reader.ReadPiece("5", data);
        EXPECT_EQ(data, "45");
        reader.ReadBlock(2, data);
        EXPECT_EQ(data, "67");
        // Position counts the bytes handed out, 4 + 2 + 2, and not those fetched: a buffer of 64
        // has taken in the whole file by now.
        EXPECT_EQ(reader.Position(), 8u);
        reader.ReadToEnd(data);
        EXPECT_EQ(data, "89");
        EXPECT_TRUE(reader.AtEnd());
        // Reads past the end raise no error, and they clear the text left from the read before.
        reader.ReadBlock(4, data);
        EXPECT_EQ(data, "");
        reader.ReadToEnd(data);
        EXPECT_EQ(data, "");
    }
}

TEST(FileReader, OpenErrorsNameTheFile) {
    TTempFolder folder;
    struct TCase {
        std::string Path;
        std::string Message;
    };
    const TCase cases[] = {
        {folder.File("missing.txt"),
         "Cannot open file \"" + folder.File("missing.txt") + "\": No such file or directory"},
        {folder.Path(), "Cannot open file \"" + folder.Path() + "\": Is a directory"},
        {"", "Cannot open file: no file name given"},
    };
    // An empty name gets a message of its own, with no quoted path and no cause from the system.
    for (const auto& c : cases) {
        TFileReader reader;
        try {
            reader.Open(c.Path);
            ADD_FAILURE() << c.Path << " opened";
        } catch (const EError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        EXPECT_FALSE(reader.IsOpen());
    }
}

TEST(FileWriter, WritesBytesExactlyAcrossItsBuffer) {
    TTempFolder folder;
    std::string expected;
    {
        TFileWriter writer;
        // With a buffer of 4, "ab" fits, "cde" runs over what is left, and the ten digits are
        // longer than the whole buffer. The empty piece and the NUL byte must neither add nor cut
        // anything.
        writer.Create(folder.File("out"), 4);
        const std::string pieces[] = {"ab", "", "cde", std::string("\0\r\n", 3), "0123456789", "z"};
        for (const std::string& piece : pieces) {
            writer.Write(piece);
            expected += piece;
        }
        // The bytes still in the buffer reach the file here, so it must come before reading back.
        writer.Close();
    }
    std::ifstream in(folder.File("out"), std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, expected);
}

TEST(FileWriter, AFullDiskIsReportedWithTheFileName) {
    TFileWriter writer;
    writer.Create("/dev/full");
    // Write gives no error for bytes it only buffers; a caller learns of the loss from Close.
    writer.Write("lost");
    try {
        writer.Close();
        ADD_FAILURE() << "the write was reported as done";
    } catch (const EError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write to file \"/dev/full\": No space left on device");
    }
    EXPECT_FALSE(writer.IsOpen());
}

TEST(FileWriter, AFileBeingWrittenIsNotOpenedByAnotherItem) {
    TTempFolder folder;
    std::string path = folder.Write("busy", "old");
    TFileWriter writer;
    writer.Create(path);
    TFileReader reader;
    // The file is held from Create to Close, and for that time neither a reader nor a second
    // writer gets it.
    EXPECT_THROW(reader.Open(path), EError);
    TFileWriter second;
    EXPECT_THROW(second.Create(path), EError);
    writer.Close();
    reader.Open(path);
    // Reading holds the file too, so that a writer cannot empty it under the reader.
    EXPECT_THROW(second.Create(path), EError);
    reader.Close();
    // The same writer works after two refused attempts: a failed Create leaves nothing behind that
    // blocks the next one.
    second.Create(path);
}
