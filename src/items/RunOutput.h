#pragma once

#include <functional>
#include <string>

class TFileWriter;
class TStructure;

// What a finished run writes to standard output in both programs: the text of every Viewer, in
// Items order, with nothing added.
void WriteViewerTexts(const TStructure& structure, TFileWriter& out);

// Writes a program's results (the viewers' texts, a report, a list) to standard output through
// write, every byte checked, and then closes it. Gives "" when all went out, or when the reader
// went away (| head: the reader has what it wants, as a run's "Output closed" says), and otherwise
// the message naming the failure: "Cannot write to standard output: No space left on device".
std::string WriteStandardOutput(const std::function<void(TFileWriter&)>& write);
