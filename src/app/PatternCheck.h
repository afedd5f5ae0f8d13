#pragma once

class TAsker;
class TRegExpSettings;

// The check button of the pattern items: tells in a box whether the engine accepts the pattern
// and, when it does not, why and where, so that the user can mend it.
void ShowPatternCheck(TAsker& asker, const TRegExpSettings& settings);
