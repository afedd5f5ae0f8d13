#pragma once

class QLineEdit;
class TAsker;
class TRegExpSettings;
struct TPatternVerdict;

// The check button of the pattern items: tells in a box whether the engine accepts the pattern
// and, when it does not, why and where, so that the user can mend it.
void ShowPatternCheck(TAsker& asker, const TRegExpSettings& settings);

// Marks a pattern edit whose pattern the engine refuses: a reddish background, and the engine's
// message with its offset as the tool tip. A valid pattern clears both.
void MarkPatternEdit(QLineEdit* edit, const TPatternVerdict& verdict);
