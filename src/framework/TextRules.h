#pragma once

#include <cstddef>
#include <string>

// How this program treats text, in one place: texts are UTF-8 bytes, kept as they come, line ends
// too (the program's own line end is LF), and a text file that is not UTF-8 is read as
// Windows-1252.

// Every line end (CR LF, lone CR, lone LF) as one LF: a text as a text widget shows it.
std::string LineEndsToLf(const std::string& text);
// Windows-1252 bytes as UTF-8 (the five unassigned bytes keep their Latin-1 meaning).
std::string Windows1252ToUtf8(const std::string& text);
// A text file's bytes as this program holds texts: UTF-8 as it is, anything else read as
// Windows-1252; the line ends stay as the file has them.
std::string TextFromFileBytes(const std::string& bytes);
// How much of a growing text can be shown now: all of it when the text is final, otherwise up to
// the last whole character, holding back a CR whose LF may still come.
size_t ShowableLength(const std::string& text, bool final);
