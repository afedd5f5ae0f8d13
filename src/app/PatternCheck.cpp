#include "PatternCheck.h"

#include "Asker.h"
#include "QtText.h"
#include "regexp/RegExpSettings.h"

void ShowPatternCheck(TAsker& asker, const TRegExpSettings& settings) {
    const TPatternVerdict verdict = settings.CheckPattern();
    asker.Explain(verdict.Valid ? TAsker::TIcon::Information : TAsker::TIcon::Error, ToQ(verdict.Message),
                  ToQ(verdict.Cause));
}
