#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TWorkMeter;

// One match of TRegExp::Execute. Offsets and lengths count bytes of the searched text.
struct TMatch {
    size_t FirstIndex = 0;
    size_t Length = 0;
    std::string Value;
};

using TMatchCollection = std::vector<TMatch>;

struct TMatchPosition {
    size_t FirstIndex = 0;
    size_t Length = 0;
};

// A pattern engine with ECMAScript-style behaviour on PCRE2. Setting any of the four properties
// drops the compiled form; the pattern is compiled on the first use after that and then reused,
// so an item configures its engine once per run and matches many entries with it.
//
// Errors (an invalid pattern, a pattern that runs away) are raised as EError with a message that
// names the pattern.
class TRegExp {
public:
    TRegExp();
    ~TRegExp();
    TRegExp(const TRegExp&) = delete;
    TRegExp& operator=(const TRegExp&) = delete;

    void SetPattern(const std::string& pattern);
    void SetIgnoreCase(bool value);
    void SetMultiLine(bool value);
    void SetGlobal(bool value);
    // Long searches and replacements report their steps and what they build to the meter, which
    // may raise to end them (a stop, the memory budget); none: nothing is reported.
    void SetWorkMeter(TWorkMeter* meter);
    const std::string& Pattern() const { return FPattern; }
    bool IgnoreCase() const { return FIgnoreCase; }
    bool MultiLine() const { return FMultiLine; }
    bool Global() const { return FGlobal; }

    // Compiles the pattern now, as texts of valid UTF-8 use it, so that a pattern that does not
    // compile fails here and not at the first text matched.
    void Compile();
    // True when the pattern matches anywhere in subject.
    bool Test(const std::string& subject);
    // Test for many lines with one search, where that gives the same answers. The lines are
    // first..count-1 of a block that begins at text: line i ends with the LF at text + ends[i]
    // and begins after the LF before it (or at text). marks := one byte per line from first, 1
    // where Test would say true. False when one search cannot tell (the pattern does not keep its
    // matches within lines, the lines are not valid UTF-8 where the pattern's mode depends on it,
    // a search failed or reached its limit): then each line must go to Test.
    bool TestLines(const char* text, const uint32_t* ends, size_t first, size_t count,
                   std::vector<unsigned char>& marks);
    // The matches in order of position: all of them when Global is set, else at most the first.
    TMatchCollection Execute(const std::string& subject);
    // subject with the first match, or every match when Global is set, replaced by the
    // expansion of replacement ($$, $&, $`, $', $n, $nn).
    std::string Replace(const std::string& subject, const std::string& replacement);
    // As Replace, writing into out (cleared first) so that a caller can reuse its buffer.
    void ReplaceInto(const std::string& subject, const std::string& replacement, std::string& out);

private:
    struct TCompiled;

public:
    // The matches of Execute, one at a time and without copies, for texts with very many
    // matches. subject must stay unchanged while the scan lasts.
    class TScan {
    public:
        TScan(TRegExp& regExp, const std::string& subject);
        bool Next(TMatchPosition& match);

    private:
        friend class TRegExp;
        TScan(TCompiled& compiled, const std::string& subject, bool all);

        TCompiled& FCompiled;
        const std::string& FSubject;
        size_t FStart = 0;
        bool FAll;
        bool FDone = false;
    };

private:
    TCompiled& Compiled(bool utf);
    TCompiled& CompiledFor(const std::string& subject);
    void Invalidate();

    std::string FPattern;
    bool FIgnoreCase = false;
    bool FMultiLine = false;
    bool FGlobal = false;
    TWorkMeter* FMeter = nullptr;
    // A pattern that is not valid UTF-8 cannot be compiled in UTF mode, so every subject is then
    // matched byte by byte.
    bool FPatternUtf8 = true;
    // Test may skip the encoding check: the pattern matches alike in both modes.
    bool FTestAlike = true;
    // TestLines may search many lines at once.
    bool FWithinLines = false;
    std::unique_ptr<TCompiled> FUtf;
    std::unique_ptr<TCompiled> FBytes;
};
