#pragma once

#include <string>

// Reading and writing the text files of the constant's load button and the viewer's save
// button. Errors raise EError naming the file; a failed write leaves the old file as it was.
std::string ReadFileBytes(const std::string& fileName);
void WriteFileBytes(const std::string& fileName, const std::string& bytes);
