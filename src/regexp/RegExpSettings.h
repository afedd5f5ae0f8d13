#pragma once

#include <string>

class TBaseItem;
class TRegExp;

// What a pattern check tells the user.
struct TPatternVerdict {
    bool Valid = false;
    std::string Message; // "RegExp Pattern checks out" or "Invalid RegExp Pattern"
    // Why the engine refused the pattern, where, and which pattern it was; empty when valid.
    std::string Cause;
};

// The pattern and the three options that every pattern item holds (its settings table stores them
// in the item's "pattern" element), applied to the item's engine at the start of a run, checked on
// demand. A box the host does not show (Global in Select and Split) keeps its checked state for
// good: it is neither stored nor read, but it is still applied to the engine. A change is a
// settings change of the owning item.
class TRegExpSettings {
public:
    TRegExpSettings(TBaseItem* owner, bool globalShown) : FOwner(owner), FGlobalShown(globalShown) {}

    const std::string& Pattern() const { return FPattern; }
    void SetPattern(const std::string& pattern);
    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value);
    bool Global() const { return FGlobal; }
    void SetGlobal(bool value);
    bool GlobalShown() const { return FGlobalShown; }

    // Sets the pattern and all three options, shown or hidden, on a fresh engine, and compiles
    // the pattern, so that one that does not compile stops a run at its start, whether or not
    // any entry would have reached it.
    void ConfigureRegExp(TRegExp& engine) const;
    // Whether the engine accepts the pattern (the options are not applied). Only the failure of
    // the test itself counts as an invalid pattern; any other error reaches the caller.
    TPatternVerdict CheckPattern() const;

private:
    template <class T> void Change(T& field, const T& value);

    TBaseItem* FOwner;
    std::string FPattern;
    bool FIgnoreCase = true;
    bool FMultiLine = true;
    bool FGlobal = true;
    bool FGlobalShown;
};
