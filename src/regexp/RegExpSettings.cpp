/*
 * Passes setting changes through the owning item when there is one, copies the settings onto an
 * engine, and tries a pattern out on an engine of its own.
 */
#include "regexp/RegExpSettings.h"

#include "framework/BaseItem.h"
#include "regexp/RegExp.h"
#include "xml/Errors.h"

namespace {

const char SampleText[] = "012abc/*-";

} // namespace

// The owner announces the change; settings without one (a check's own) just take the value.
template <class T> void TRegExpSettings::Change(T& field, const T& value) {
    if (FOwner)
        FOwner->ChangeSetting(field, value);
    else
        field = value;
}

void TRegExpSettings::SetPattern(const std::string& pattern) {
    Change(FPattern, pattern);
}

void TRegExpSettings::SetIgnoreCase(bool value) {
    Change(FIgnoreCase, value);
}

void TRegExpSettings::SetMultiLine(bool value) {
    Change(FMultiLine, value);
}

void TRegExpSettings::SetGlobal(bool value) {
    Change(FGlobal, value);
}

// Compile comes last because each setter drops the compiled form, so setting an option after it
// would undo the work.
void TRegExpSettings::ConfigureRegExp(TRegExp& engine) const {
    engine.SetPattern(FPattern);
    engine.SetIgnoreCase(FIgnoreCase);
    engine.SetMultiLine(FMultiLine);
    engine.SetGlobal(FGlobal);
    engine.Compile();
}

// Whether the sample matches plays no part: Test returning at all means the pattern is valid, and
// an EError from it becomes the Cause.
TPatternVerdict TRegExpSettings::CheckPattern() const {
    TRegExp engine;
    engine.SetPattern(FPattern);
    try {
        engine.Test(SampleText);
    } catch (const EError& e) {
        return {false, "Invalid RegExp Pattern", e.what()};
    }
    return {true, "RegExp Pattern checks out", ""};
}
