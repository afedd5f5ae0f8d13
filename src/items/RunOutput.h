#pragma once

#include <cstdio>

class TStructure;

// What a finished run writes to standard output in both programs: the text of every Viewer, in
// Items order, with nothing added.
void WriteViewerTexts(const TStructure& structure, std::FILE* out);
