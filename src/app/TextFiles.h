#pragma once

#include <string>

// Reading and writing the text files of the constant's load button and the viewer's save
// button. Errors raise EError naming the file; a failed write leaves the old file as it was.
std::string ReadFileBytes(const std::string& fileName);
void WriteFileBytes(const std::string& fileName, const std::string& bytes);

// Lone CR and lone LF become CR LF; CR LF stays.
std::string NormalizeLineEnds(const std::string& text);
// Windows-1252 bytes as UTF-8 (the five unassigned bytes keep their Latin-1 meaning).
std::string Windows1252ToUtf8(const std::string& text);
// A text file's bytes as this program holds texts: UTF-8 as it is, anything else read as
// Windows-1252, with CR LF line ends.
std::string TextFromFileBytes(const std::string& bytes);
