// The line ends a writer gives what it writes: every LF, with the CR right before it if there is
// one, becomes the chosen line end; a CR that no LF follows stays; and a stream cut anywhere, a CR
// LF too, comes out as it does whole.
#include "framework/LineEndConverter.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One converter takes all the pieces, so a CR ending one piece can still meet an LF starting the
// next. Finish must come last: with Lf, the pieces "a" and "\r" give "a\r", and only the end of
// the stream settles that no LF follows the CR. Output is appended to out throughout.
std::string Converted(TLineEnds ends, const std::vector<std::string>& pieces) {
    TLineEndConverter converter(ends);
    std::string out;
    for (const std::string& piece : pieces)
        converter.Convert(piece.data(), piece.size(), out);
    converter.Finish(out);
    return out;
}

// Pieces are passed to the converter one call each, so where a case splits its text is part of
// what it tests. Written is the output of the whole stream, including what Finish adds.
struct TConverterCase {
    std::string Name;
    TLineEnds Ends;
    std::vector<std::string> Pieces;
    std::string Written;
};

// Every case runs through both tests below, once with its own pieces and once cut up anew.
class Converter : public ::testing::TestWithParam<TConverterCase> {};

TEST_P(Converter, WritesTheChosenLineEnds) {
    EXPECT_EQ(Converted(GetParam().Ends, GetParam().Pieces), GetParam().Written);
}

// However the same bytes come in pieces, byte by byte or cut once anywhere, they come out the
// same.
TEST_P(Converter, GivesTheSameBytesHoweverTheStreamIsCut) {
    std::string whole;
    for (const std::string& piece : GetParam().Pieces)
        whole += piece;
    // One string of a single character per byte, the finest cut possible. For the empty stream the
    // list stays empty and Finish alone is called.
    std::vector<std::string> bytes;
    for (char c : whole)
        bytes.emplace_back(1, c);
    EXPECT_EQ(Converted(GetParam().Ends, bytes), GetParam().Written);
    // Both ends are included, so an empty first or last piece is tried too. The empty piece in the
    // middle must not settle a waiting CR: "a\r\nb\r\n" cut at 2 arrives as "a\r", "", "\nb\r\n"
    // and still has to give "a\nb\n" under Lf.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        EXPECT_EQ(Converted(GetParam().Ends, {whole.substr(0, cut), "", whole.substr(cut)}),
                  GetParam().Written);
    }
}

const TLineEnds Keep = TLineEnds::Keep, Lf = TLineEnds::Lf, CrLf = TLineEnds::CrLf;

// Only the CR directly before an LF belongs to the line end. In "\r\r\n" the first CR stays and
// the second goes with the LF, so Lf gives "\r\n" and CrLf gives "\r\r\n". Output under Lf can
// therefore still contain a CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, Converter,
    ::testing::Values(
        TConverterCase{"keep mixed", Keep, {"a\r\nb\nc\rd\r"}, "a\r\nb\nc\rd\r"},
        TConverterCase{"keep a cr lf cut in two", Keep, {"a\r", "\nb"}, "a\r\nb"},
        TConverterCase{"lf from cr lf", Lf, {"a\r\nb\r\n"}, "a\nb\n"},
        TConverterCase{"lf from lf", Lf, {"a\nb\n"}, "a\nb\n"},
        TConverterCase{"lf from mixed", Lf, {"a\r\nb\nc\r\n\n"}, "a\nb\nc\n\n"},
        TConverterCase{"lf keeps a lone cr", Lf, {"a\rb\r"}, "a\rb\r"},
        TConverterCase{"lf cr cr lf", Lf, {"\r\r\n"}, "\r\n"},
        TConverterCase{"lf cr ending one entry lf beginning the next", Lf, {"a\r", "\nb"}, "a\nb"},
        TConverterCase{"lf cr then an empty entry then lf", Lf, {"a\r", "", "\nb"}, "a\nb"},
        TConverterCase{"lf cr ending one entry text beginning the next", Lf, {"a\r", "b"}, "a\rb"},
        TConverterCase{"lf cr ending the stream", Lf, {"a", "\r"}, "a\r"},
        TConverterCase{"lf entries of a cr each then lf", Lf, {"\r", "\r", "\n"}, "\r\n"},
        TConverterCase{"crlf from lf", CrLf, {"a\nb\n"}, "a\r\nb\r\n"},
        TConverterCase{"crlf from cr lf", CrLf, {"x\r\ny\r\n\r\n"}, "x\r\ny\r\n\r\n"},
        TConverterCase{"crlf from mixed", CrLf, {"a\r\nb\nc\n\r\n"}, "a\r\nb\r\nc\r\n\r\n"},
        TConverterCase{"crlf keeps a lone cr", CrLf, {"a\rb\r"}, "a\rb\r"},
        TConverterCase{"crlf cr cr lf", CrLf, {"\r\r\n"}, "\r\r\n"},
        TConverterCase{"crlf cr ending one entry lf beginning the next", CrLf, {"a\r", "\nb"}, "a\r\nb"},
        TConverterCase{"crlf lf beginning an entry", CrLf, {"a", "\nb"}, "a\r\nb"},
        TConverterCase{"crlf cr ending one entry text beginning the next", CrLf, {"a\r", "b"}, "a\rb"},
        TConverterCase{"crlf nothing but line ends", CrLf, {"\n\n"}, "\r\n\r\n"},
        TConverterCase{"lf empty stream", Lf, {}, ""}),
    TNamedCase());

TEST(Converter, ANewStreamForgetsACrHeldBack) {
    TLineEndConverter converter(TLineEnds::Lf);
    // Shared by both streams, so the "a" of the first is still there at the end.
    std::string out;
    converter.Convert("a\r", 2, out);
    // Reset starts a new stream and sets its line ends in one call. It is given no output to write
    // to, so a caller who wants a CR at the end of the old stream kept has to call Finish first.
    converter.Reset(TLineEnds::CrLf);
    converter.Convert("\n", 1, out);
    converter.Finish(out);
    EXPECT_EQ(out, "a\r\n");
}

} // namespace
