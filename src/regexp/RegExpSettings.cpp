#include "regexp/RegExpSettings.h"

#include "framework/BaseItem.h"
#include "regexp/RegExp.h"
#include "xml/Attributes.h"
#include "xml/Errors.h"

namespace {

const char SampleText[] = "012abc/*-";

} // namespace

template <class T> void TRegExpSettings::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (FOwner) FOwner->Changed(iaSettings);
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

void TRegExpSettings::SavePattern(TXmlElement& element) const {
    element.SetText(FPattern);
    SetAttrBool(element, "ignoreCase", FIgnoreCase);
    SetAttrBool(element, "multiLine", FMultiLine);
    if (FGlobalShown) SetAttrBool(element, "global", FGlobal);
}

void TRegExpSettings::LoadPattern(const TXmlElement& element) {
    SetPattern(element.Text());
    SetIgnoreCase(GetAttrBool(element, "ignoreCase", false));
    SetMultiLine(GetAttrBool(element, "multiLine", false));
    if (FGlobalShown) SetGlobal(GetAttrBool(element, "global", false));
}

void TRegExpSettings::ConfigureRegExp(TRegExp& engine) const {
    engine.SetPattern(FPattern);
    engine.SetIgnoreCase(FIgnoreCase);
    engine.SetMultiline(FMultiLine);
    engine.SetGlobal(FGlobal);
    engine.Compile();
}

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
