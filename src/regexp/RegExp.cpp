#define PCRE2_CODE_UNIT_WIDTH 8
#include "regexp/RegExp.h"

#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "framework/Utf8.h"
#include "framework/WorkMeter.h"
#include "regexp/LineBound.h"
#include "xml/Errors.h"

namespace {

// Enough for any sane pattern on long texts, small enough that catastrophic backtracking fails
// within a fraction of a second.
constexpr uint32_t MatchLimit = 10'000'000;
constexpr size_t JitStackStart = 32 * 1024;
constexpr size_t JitStackMax = 8 * 1024 * 1024;

// Searches made for long work that reports to a meter are kept short, so that the meter hears of
// steps however the pattern behaves. Each first goes with a match limit so low that no start
// position costs more than about a microsecond: a text of up to PlainBeyond bytes in one go, a
// longer one in windows of QuickWindow start positions (an offset limit). Where a position needs
// more than the low limit (a pattern that backtracks long), the window in which it lies is searched
// again with the usual limit, CostlyWindow positions at a time.
constexpr uint32_t QuickMatchLimit = 500;
constexpr size_t PlainBeyond = 64 * 1024;
constexpr size_t QuickWindow = 4096;
constexpr size_t CostlyWindow = 4;
// A replacement reports what it has built whenever it grew by this much.
constexpr size_t BuildingReportStep = 1 << 20;

std::string PcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

// One piece of a parsed replacement text.
struct TReplacePart {
    enum TKind { Literal, GroupValue, Whole, Before, After } Kind = Literal;
    std::string Text;
    uint32_t Group = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Parses the $ sequences of a replacement text for a pattern with groupCount capture groups.
std::vector<TReplacePart> ParseReplacement(const std::string& text, uint32_t groupCount) {
    std::vector<TReplacePart> parts;
    auto literal = [&](const char* begin, size_t length) {
        if (parts.empty() || parts.back().Kind != TReplacePart::Literal) parts.push_back({});
        parts.back().Text.append(begin, length);
    };
    auto special = [&](TReplacePart::TKind kind, uint32_t group = 0) {
        TReplacePart part;
        part.Kind = kind;
        part.Group = group;
        parts.push_back(std::move(part));
    };
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '$' || i + 1 == n) {
            literal(&text[i], 1);
            continue;
        }
        const char next = text[i + 1];
        if (next == '$') {
            literal("$", 1);
            ++i;
        } else if (next == '&') {
            special(TReplacePart::Whole);
            ++i;
        } else if (next == '`') {
            special(TReplacePart::Before);
            ++i;
        } else if (next == '\'') {
            special(TReplacePart::After);
            ++i;
        } else if (IsDigit(next)) {
            uint32_t two = 0;
            if (i + 2 < n && IsDigit(text[i + 2]))
                two = uint32_t(next - '0') * 10 + uint32_t(text[i + 2] - '0');
            const uint32_t one = uint32_t(next - '0');
            if (two >= 1 && two <= groupCount) {
                special(TReplacePart::GroupValue, two);
                i += 2;
            } else if (one >= 1 && one <= groupCount) {
                special(TReplacePart::GroupValue, one);
                ++i;
            } else {
                literal("$", 1);
            }
        } else {
            literal("$", 1);
        }
    }
    return parts;
}

// Whether the pattern finds a match in exactly the same texts in UTF mode and in byte mode, so
// that Test need not look at the text's encoding first. True only for ASCII patterns built from
// constructs that never match a non-ASCII character: no ".", no classes, no escapes that stand
// for one character of any kind, no inline options (a caseless match folds non-ASCII letters).
bool MatchesAlikeInBothModes(const std::string& pattern) {
    static const char* const PlainEscapes = "dwsbBAzZGtnrfae";
    for (size_t i = 0; i < pattern.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(pattern[i]);
        if (c >= 0x80 || c == '.' || c == '[') return false;
        if (c == '(' && i + 1 < pattern.size() && pattern[i + 1] == '?') return false;
        if (c != '\\') continue;
        if (++i == pattern.size()) return false;
        const char escaped = pattern[i];
        const bool punctuation = std::ispunct(static_cast<unsigned char>(escaped)) != 0;
        // \D, \W and \S, left out here, match any one character that is not a digit, word
        // character or space.
        if (!punctuation && !std::strchr(PlainEscapes, escaped)) return false;
    }
    return true;
}

// With CR LF as a line end, PCRE2 goes on after the LF when a try at a CR LF fails, unless the
// pattern names CR or LF itself, so a match that begins at the LF ("\s\w" in "a\r\nb") is never
// found. ECMAScript tries every position: an item that names CR and matches nothing (it is
// dropped when compiled) makes PCRE2 do so too, and changes nothing else. Without a group around
// it, the JIT's fast search for the first characters stays as it is.
const char TryEveryPosition[] = "\\r{0}";

// Where the mark goes: after the options that must open a pattern, such as (*UTF) or
// (*LIMIT_MATCH=10).
size_t StartOptionsLength(const std::string& pattern) {
    size_t at = 0;
    while (pattern.compare(at, 2, "(*") == 0) {
        size_t end = at + 2;
        while (end < pattern.size() && (std::isupper(static_cast<unsigned char>(pattern[end])) ||
                                        pattern[end] == '_' || pattern[end] == '=' || IsDigit(pattern[end])))
            ++end;
        if (end == at + 2 || end >= pattern.size() || pattern[end] != ')') break;
        at = end + 1;
    }
    return at;
}

// Whether a search split into windows finds what one search finds. \G asserts the start
// position, and the backtracking verbs ((*COMMIT), (*SKIP), ...) steer where the next try starts:
// a window boundary would change both.
bool SearchesInWindows(const std::string& pattern) {
    if (pattern.find("\\G") != std::string::npos) return false;
    return pattern.find("(*", StartOptionsLength(pattern)) == std::string::npos;
}

// One compiled form of a pattern and the match contexts its searches use: the usual limit, and the
// quick one.
struct TCode {
    pcre2_code* Code = nullptr;
    pcre2_match_context* Context = nullptr;
    pcre2_match_context* Quick = nullptr;
    bool Jit = false;

    TCode() = default;
    TCode(const TCode&) = delete;
    TCode& operator=(const TCode&) = delete;
    ~TCode() {
        pcre2_match_context_free(Quick);
        pcre2_match_context_free(Context);
        pcre2_code_free(Code);
    }

    // Takes code; false when there is no memory for its context.
    bool Take(pcre2_code* code) {
        Code = code;
        // Without JIT (not built in, no executable memory, or a pattern that asks for none with
        // (*NO_JIT), which compiles "successfully" to nothing) the interpreter does the same work.
        size_t jitSize = 0;
        Jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0 &&
              pcre2_pattern_info(code, PCRE2_INFO_JITSIZE, &jitSize) == 0 && jitSize > 0;
        Context = pcre2_match_context_create(nullptr);
        Quick = pcre2_match_context_create(nullptr);
        if (!Context || !Quick) return false;
        pcre2_set_match_limit(Context, MatchLimit);
        pcre2_set_match_limit(Quick, QuickMatchLimit);
        return true;
    }

    void AssignJitStack(pcre2_jit_stack* stack) {
        pcre2_jit_stack_assign(Context, nullptr, stack);
        pcre2_jit_stack_assign(Quick, nullptr, stack);
    }
};

pcre2_code* CompileCode(const std::string& marked, uint32_t options, int& errorCode,
                        PCRE2_SIZE& errorOffset) {
    pcre2_compile_context* compileContext = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(compileContext, PCRE2_NEWLINE_ANYCRLF);
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(marked.data()), marked.size(), options,
                                     &errorCode, &errorOffset, compileContext);
    pcre2_compile_context_free(compileContext);
    return code;
}

} // namespace

// A pattern compiled for one mode (UTF or bytes): the code of plain searches, and, made the first
// time a long text is searched, a code that takes an offset limit, for searches in windows (it
// costs the JIT's fast path a little, so plain searches keep their own).
struct TRegExp::TCompiled {
    TCode Plain;
    std::unique_ptr<TCode> Windowed;
    pcre2_match_data* MatchData = nullptr;
    pcre2_jit_stack* JitStack = nullptr;
    size_t JitStackSize = 0;
    uint32_t GroupCount = 0;
    bool Utf = false;
    bool Windows = false; // searches in windows find what one search finds
    // The quick window last set: its text and its last start position.
    const std::string* WindowSubject = nullptr;
    size_t WindowEnd = 0;
    std::string Marked; // what was compiled
    uint32_t Options = 0;
    TWorkMeter* Meter = nullptr;
    // The parsed form of the last replacement text, which is the same for every entry of a run.
    std::string ParsedText;
    std::vector<TReplacePart> Parsed;
    bool HasParsed = false;

    std::string Pattern;

    ~TCompiled() {
        Windowed.reset();
        pcre2_match_data_free(MatchData);
        pcre2_jit_stack_free(JitStack);
    }

    const std::vector<TReplacePart>& Replacement(const std::string& text) {
        if (!HasParsed || text != ParsedText) {
            Parsed = ParseReplacement(text, GroupCount);
            ParsedText = text;
            HasParsed = true;
        }
        return Parsed;
    }

    // Searches subject from start; on a match, begin and end are its byte offsets.
    [[gnu::always_inline]] bool Find(const std::string& subject, size_t start, size_t& begin, size_t& end) {
        if (!Meter) return Found(Match(Plain, Plain.Context, subject, start), begin, end);
        if (&subject == WindowSubject && start <= WindowEnd) {
            // The next match of a text with many: most lie in the window already set.
            const int rc = Match(*Windowed, Windowed->Quick, subject, start);
            if (rc >= 0) return Found(rc, begin, end);
        }
        if (subject.size() - start <= PlainBeyond) {
            const int rc = Match(Plain, Plain.Quick, subject, start);
            if (rc != PCRE2_ERROR_MATCHLIMIT) return Found(rc, begin, end);
        }
        return FindInWindows(subject, start, begin, end);
    }

    // A search too long to go in one go, or one with a costly position. The quick window last set
    // serves the searches of the same text that start within it, so that a text with many matches
    // sets a limit once a window rather than once a match.
    [[gnu::noinline]] bool FindInWindows(const std::string& subject, size_t from, size_t& begin,
                                         size_t& end) {
        TCode* windowed = Windows ? WindowedCode() : nullptr;
        // A pattern that cannot be searched in windows goes in one go, however long it takes.
        if (!windowed) return Found(Match(Plain, Plain.Context, subject, from), begin, end);
        bool costly = false;  // a position of the window under way needs the usual limit
        size_t costlyEnd = 0; // the last start position of that window
        for (;;) {
            if (subject.size() - from <= (costly ? CostlyWindow : QuickWindow)) {
                const int rc = Match(Plain, costly ? Plain.Context : Plain.Quick, subject, from);
                if (rc != PCRE2_ERROR_MATCHLIMIT || costly) return Found(rc, begin, end);
                costly = true;
                costlyEnd = subject.size();
                continue;
            }
            const bool reused = !costly && &subject == WindowSubject && from <= WindowEnd;
            size_t limit = reused ? WindowEnd : from + (costly ? CostlyWindow : QuickWindow);
            // A failed try at a CR goes on after its LF: the pair stays in one window.
            if (!reused && subject[limit] == '\r' && limit + 1 < subject.size() && subject[limit + 1] == '\n')
                ++limit;
            pcre2_match_context* context = costly ? windowed->Context : windowed->Quick;
            if (!reused) pcre2_set_offset_limit(context, limit);
            WindowSubject = costly ? nullptr : &subject;
            WindowEnd = limit;
            const int rc = Match(*windowed, context, subject, from);
            if (rc == PCRE2_ERROR_MATCHLIMIT && !costly) {
                // The rest of the window again, a few positions at a time, with the usual limit.
                costly = true;
                costlyEnd = limit;
                continue;
            }
            if (rc != PCRE2_ERROR_NOMATCH) return Found(rc, begin, end);
            Meter->Step();
            from = NextCharacterStart(subject, limit + 1);
            if (from > costlyEnd) costly = false;
        }
    }

    // The code for windows; none when it cannot be made, and the search goes in one go.
    TCode* WindowedCode() {
        if (Windowed) return Windowed.get();
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        pcre2_code* code = CompileCode(Marked, Options | PCRE2_USE_OFFSET_LIMIT, errorCode, errorOffset);
        if (!code) {
            Windows = false;
            return nullptr;
        }
        auto windowed = std::make_unique<TCode>();
        if (!windowed->Take(code)) {
            Windows = false;
            return nullptr;
        }
        if (JitStack) windowed->AssignJitStack(JitStack);
        Windowed = std::move(windowed);
        return Windowed.get();
    }

    size_t NextCharacterStart(const std::string& subject, size_t at) const {
        if (Utf)
            while (at < subject.size() && (static_cast<unsigned char>(subject[at]) & 0xC0) == 0x80)
                ++at;
        return at;
    }

    // One search through code with context; its return code.
    [[gnu::always_inline]] int Match(const TCode& code, pcre2_match_context* context,
                                     const std::string& subject, size_t start) {
        const uint32_t options = Utf ? PCRE2_NO_UTF_CHECK : 0;
        for (;;) {
            const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
            // The JIT entry point skips the checks that pcre2_match repeats on every call.
            const int rc =
                code.Jit ? pcre2_jit_match(code.Code, text, subject.size(), start, 0, MatchData, context)
                         : pcre2_match(code.Code, text, subject.size(), start, options, MatchData, context);
            if (rc != PCRE2_ERROR_JIT_STACKLIMIT || JitStackSize >= JitStackMax) return rc;
            GrowJitStack();
        }
    }

    // Match over length bytes at text, for the lines TestLines searches in the reader's buffer.
    int MatchText(const char* text, size_t length, size_t start) {
        const uint32_t options = Utf ? PCRE2_NO_UTF_CHECK : 0;
        const auto* subject = reinterpret_cast<PCRE2_SPTR>(text);
        for (;;) {
            const int rc =
                Plain.Jit ? pcre2_jit_match(Plain.Code, subject, length, start, 0, MatchData, Plain.Quick)
                          : pcre2_match(Plain.Code, subject, length, start, options, MatchData, Plain.Quick);
            if (rc != PCRE2_ERROR_JIT_STACKLIMIT || JitStackSize >= JitStackMax) return rc;
            GrowJitStack();
        }
    }

    // What a search's return code says: a match (its offsets in begin and end), none, or an error.
    [[gnu::always_inline]] bool Found(int rc, size_t& begin, size_t& end) const {
        if (rc == PCRE2_ERROR_NOMATCH) return false;
        if (rc < 0) throw MatchError(rc);
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(MatchData);
        begin = ovector[0];
        end = ovector[1];
        return true;
    }

    // Marks the lines of text (a block of count whole lines; line i ends with the LF at ends[i])
    // in which a match begins, one search from each unmarked line on. Each search goes with the
    // quick limit; false when one fails or reaches it.
    bool MarkLines(const char* text, const uint32_t* ends, size_t first, size_t count,
                   std::vector<unsigned char>& marks) {
        marks.assign(count - first, 0);
        const size_t length = ends[count - 1] + 1;
        size_t line = first;
        for (size_t start = first ? ends[first - 1] + 1 : 0; start < length && line < count;) {
            const int rc = MatchText(text, length, start);
            if (rc == PCRE2_ERROR_NOMATCH) return true;
            if (rc < 0) return false;
            const size_t begin = pcre2_get_ovector_pointer(MatchData)[0];
            while (line < count && ends[line] < begin)
                ++line;
            if (line == count) return true;
            marks[line - first] = 1;
            start = ends[line++] + 1;
        }
        return true;
    }

    size_t CharLength(const std::string& subject, size_t at) const {
        if (at >= subject.size()) return 1;
        return Utf ? Utf8SequenceLength(subject.data() + at, subject.size() - at) : 1;
    }

    // The value of a capture group of the current match; empty when it did not take part.
    void AppendGroup(const std::string& subject, uint32_t group, std::string& out) const {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(MatchData);
        const PCRE2_SIZE from = ovector[2 * group], to = ovector[2 * group + 1];
        if (from != PCRE2_UNSET && to >= from) out.append(subject, from, to - from);
    }

    EError MatchError(int rc) const {
        if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT ||
            rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
            return EError("The regular expression \"" + Pattern +
                          "\" is too complex for this text: it backtracks without end (" + PcreMessage(rc) +
                          ")");
        return EError("Matching the regular expression \"" + Pattern + "\" failed: " + PcreMessage(rc));
    }

    void GrowJitStack() {
        const size_t size = JitStackSize ? JitStackSize * 4 : JitStackStart * 8;
        pcre2_jit_stack* stack = pcre2_jit_stack_create(JitStackStart, size, nullptr);
        if (!stack) throw EError("Out of memory for the regular expression's stack");
        pcre2_jit_stack_free(JitStack);
        JitStack = stack;
        JitStackSize = size;
        Plain.AssignJitStack(JitStack);
        if (Windowed) Windowed->AssignJitStack(JitStack);
    }
};

TRegExp::TRegExp() = default;
TRegExp::~TRegExp() = default;

void TRegExp::SetPattern(const std::string& pattern) {
    FPattern = pattern;
    Invalidate();
}

void TRegExp::SetIgnoreCase(bool value) {
    FIgnoreCase = value;
    Invalidate();
}

void TRegExp::SetMultiLine(bool value) {
    FMultiLine = value;
    Invalidate();
}

void TRegExp::SetWorkMeter(TWorkMeter* meter) {
    FMeter = meter;
    for (TCompiled* compiled : {FUtf.get(), FBytes.get()})
        if (compiled) compiled->Meter = meter;
}

void TRegExp::SetGlobal(bool value) {
    // Global only steers the loops here; the compiled form stays valid.
    FGlobal = value;
}

void TRegExp::Invalidate() {
    FUtf.reset();
    FBytes.reset();
    FPatternUtf8 = IsValidUtf8(FPattern.data(), FPattern.size());
    FTestAlike = !FIgnoreCase && MatchesAlikeInBothModes(FPattern);
    FWithinLines = MatchesWithinLines(FPattern);
}

TRegExp::TCompiled& TRegExp::Compiled(bool utf) {
    utf = utf && FPatternUtf8;
    std::unique_ptr<TCompiled>& slot = utf ? FUtf : FBytes;
    if (slot) return *slot;

    uint32_t options = PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF;
    options |= FMultiLine ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    if (FIgnoreCase) options |= PCRE2_CASELESS;
    if (utf) options |= PCRE2_UTF | PCRE2_NO_UTF_CHECK;

    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const size_t markAt = StartOptionsLength(FPattern);
    // A quantifier there would quantify the mark instead of being refused: such a pattern goes as
    // typed (it is an error, or begins with a literal brace).
    const bool markable = markAt == FPattern.size() || !std::strchr("*+?{", FPattern[markAt]);
    const size_t markLength = markable ? sizeof TryEveryPosition - 1 : 0;
    std::string marked = FPattern;
    if (markable) marked.insert(markAt, TryEveryPosition);
    pcre2_code* code = CompileCode(marked, options, errorCode, errorOffset);
    if (!code && errorOffset >= markAt + markLength) errorOffset -= markLength;
    if (!code)
        throw EError("Syntax error in regular expression: " + PcreMessage(errorCode) + " at offset " +
                     std::to_string(errorOffset) + " in \"" + FPattern + "\"");

    auto compiled = std::make_unique<TCompiled>();
    compiled->Utf = utf;
    compiled->Pattern = FPattern;
    compiled->Windows = SearchesInWindows(FPattern);
    compiled->Marked = std::move(marked);
    compiled->Options = options;
    const bool context = compiled->Plain.Take(code);
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &compiled->GroupCount);
    compiled->MatchData = pcre2_match_data_create_from_pattern(code, nullptr);
    if (!compiled->MatchData || !context)
        throw EError("Out of memory compiling the regular expression \"" + FPattern + "\"");
    compiled->Meter = FMeter;
    slot = std::move(compiled);
    return *slot;
}

void TRegExp::Compile() {
    Compiled(true);
}

TRegExp::TCompiled& TRegExp::CompiledFor(const std::string& subject) {
    return Compiled(IsValidUtf8(subject.data(), subject.size()));
}

bool TRegExp::Test(const std::string& subject) {
    size_t begin = 0, end = 0;
    // Test only asks whether there is a first match; the step after an empty match, which does
    // depend on the mode, never comes into it.
    if (FTestAlike) return (FBytes ? *FBytes : Compiled(false)).Find(subject, 0, begin, end);
    return CompiledFor(subject).Find(subject, 0, begin, end);
}

bool TRegExp::TestLines(const char* text, const uint32_t* ends, size_t first, size_t count,
                        std::vector<unsigned char>& marks) {
    if (!FWithinLines || first >= count) return false;
    // Test matches every line in byte mode where both modes match alike; else valid lines go to
    // the UTF form, and lines that are not valid UTF-8 each to the byte form.
    if (FTestAlike) return (FBytes ? *FBytes : Compiled(false)).MarkLines(text, ends, first, count, marks);
    const size_t from = first ? ends[first - 1] + 1 : 0;
    if (!IsValidUtf8(text + from, ends[count - 1] + 1 - from)) return false;
    return Compiled(true).MarkLines(text, ends, first, count, marks);
}

TRegExp::TScan::TScan(TRegExp& regExp, const std::string& subject)
    : TScan(regExp.CompiledFor(subject), subject, regExp.Global()) {}

TRegExp::TScan::TScan(TCompiled& compiled, const std::string& subject, bool all)
    : FCompiled(compiled), FSubject(subject), FAll(all) {}

bool TRegExp::TScan::Next(TMatchPosition& match) {
    if (FDone || FStart > FSubject.size()) return false;
    size_t begin = 0, end = 0;
    if (!FCompiled.Find(FSubject, FStart, begin, end)) {
        FDone = true;
        return false;
    }
    match = {begin, end - begin};
    FDone = !FAll;
    if (FCompiled.Meter) FCompiled.Meter->Step();
    // After an empty match the next search starts one character later, so that no position
    // is matched twice.
    FStart = end > begin ? end : end + FCompiled.CharLength(FSubject, end);
    return true;
}

TMatchCollection TRegExp::Execute(const std::string& subject) {
    TMatchCollection matches;
    TScan scan(*this, subject);
    TMatchPosition match;
    while (scan.Next(match))
        matches.push_back({match.FirstIndex, match.Length, subject.substr(match.FirstIndex, match.Length)});
    return matches;
}

std::string TRegExp::Replace(const std::string& subject, const std::string& replacement) {
    std::string out;
    ReplaceInto(subject, replacement, out);
    return out;
}

void TRegExp::ReplaceInto(const std::string& subject, const std::string& replacement, std::string& out) {
    out.clear();
    TCompiled& compiled = CompiledFor(subject);
    const std::vector<TReplacePart>& parts = compiled.Replacement(replacement);
    size_t copied = 0;
    size_t reported = 0;
    TScan scan(compiled, subject, FGlobal);
    TMatchPosition match;
    while (scan.Next(match)) {
        if (FMeter && out.size() >= reported + BuildingReportStep) {
            reported = out.size();
            FMeter->Building(reported);
        }
        const size_t begin = match.FirstIndex, end = begin + match.Length;
        out.append(subject, copied, begin - copied);
        for (const TReplacePart& part : parts) {
            switch (part.Kind) {
            case TReplacePart::Literal: out += part.Text; break;
            case TReplacePart::GroupValue: compiled.AppendGroup(subject, part.Group, out); break;
            case TReplacePart::Whole: out.append(subject, begin, end - begin); break;
            case TReplacePart::Before: out.append(subject, 0, begin); break;
            case TReplacePart::After: out.append(subject, end, std::string::npos); break;
            }
        }
        copied = end;
    }
    out.append(subject, copied, std::string::npos);
}
