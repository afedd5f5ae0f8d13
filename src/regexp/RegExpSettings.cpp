#include "regexp/RegExpSettings.h"

#include "xml/Attributes.h"
#include "xml/Errors.h"
#include "regexp/RegExp.h"

namespace {

const char SampleText[] = "012abc/*-";

} // namespace

void TRegExpSettings::SetPattern(const std::string& pattern) {
    if (pattern == FPattern) return;
    FPattern = pattern;
    Change();
}

void TRegExpSettings::SetIgnoreCase(bool value) {
    FIgnoreCase = value;
    Change();
}

void TRegExpSettings::SetMultiLine(bool value) {
    FMultiLine = value;
    Change();
}

void TRegExpSettings::SetGlobal(bool value) {
    FGlobal = value;
    Change();
}

void TRegExpSettings::Change() {
    if (OnChange) OnChange();
}

void TRegExpSettings::SavePattern(TXmlElement& element) const {
    element.SetText(FPattern);
    SetAttrBool(element, "ignoreCase", FIgnoreCase);
    SetAttrBool(element, "multiLine", FMultiLine);
    if (FGlobalShown) SetAttrBool(element, "global", FGlobal);
}

void TRegExpSettings::LoadPattern(const TXmlElement& element) {
    FPattern = element.Text();
    FIgnoreCase = GetAttrBool(element, "ignoreCase", false);
    FMultiLine = GetAttrBool(element, "multiLine", false);
    if (FGlobalShown) FGlobal = GetAttrBool(element, "global", false);
    Change();
}

void TRegExpSettings::ConfigureRegExp(TRegExp& engine) const {
    engine.SetPattern(FPattern);
    engine.SetIgnoreCase(FIgnoreCase);
    engine.SetMultiline(FMultiLine);
    engine.SetGlobal(FGlobal);
}

TPatternVerdict TRegExpSettings::CheckPattern() const {
    TRegExp engine;
    engine.SetPattern(FPattern);
    try {
        engine.Test(SampleText);
    } catch (const EError&) {
        return {false, "Invalid RegExp Pattern"};
    }
    return {true, "RegExp Pattern checks out"};
}
