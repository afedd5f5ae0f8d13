#pragma once

#include <optional>
#include <string>

class TStructure;

// Whether a structure gives, for a file cut at line ends, the same bytes run over its parts one
// after another as run over the whole file: every File or Large file item that reads must read
// line by line (a Large file item set to lines), and every item its entries reach, up to and
// including the writers, must treat each line on its own. LineWiseKinds in LineWise.cpp is the
// table of the kinds that do. None when the structure splits safely; otherwise the reason,
// naming the first item that does not ("item 3 (invert) does not work line by line: ...").
std::optional<std::string> FirstNotLineWise(const TStructure& structure);
