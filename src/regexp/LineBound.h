#pragma once

#include <string>

// Whether every match of the pattern lies within one line and depends on nothing around it, so
// that one search over a block of whole lines finds a match beginning in a line exactly when a
// search of that line alone finds one. The test is conservative: true only for patterns built
// wholly of
//   - literal characters other than CR and LF, and escaped punctuation;
//   - \d, \w, \t, \f, \e, \a;
//   - classes that are not negated, of those characters and ranges of ASCII characters that hold
//     neither CR nor LF;
//   - groups ( ) and (?: ), alternation and quantifiers.
// Everything else is refused: assertions (^ $ \b \B \A \z \Z \G \K, lookarounds), back
// references, verbs and inline options, ".", escapes for spaces, line ends, properties or code
// points, POSIX classes, negated classes and escapes (\D \W \S), and \Q...\E.
bool MatchesWithinLines(const std::string& pattern);
