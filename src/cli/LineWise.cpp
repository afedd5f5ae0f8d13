#include "cli/LineWise.h"

#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "items/FileBaseItem.h"
#include "items/FileStream.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace {

// The kinds that treat each entry on its own, an entry being one line here, and keep nothing
// from one entry to the next: what they give for a stream is what they give for its parts one
// after another. Every other kind (Invert, Index, Sort lines, Unique, Count, Merge, Repeat,
// Limit, Join, Sequence, Clipboard, ...) looks at more than one entry or at where the stream
// begins and ends. File and Large file items reached by the entries write them.
const char* const LineWiseKinds[] = {
    "select",    "replace",  "split", "strrev", "struppercase", "strlowercase", "strtrim",
    "translate", "multiply", "drop",  "viewer", "file",         "largefile",
};

const char* const CutStream = ": the parts of a cut stream would give other bytes";

bool IsLineWiseKind(const TBaseItem& item) {
    const TItemClass* kind = item.Kind();
    return kind && std::any_of(std::begin(LineWiseKinds), std::end(LineWiseKinds),
                               [&](const char* name) { return kind->Name == name; });
}

size_t PositionOf(const TStructure& structure, const TBaseItem* item) {
    return static_cast<size_t>(std::find(structure.Items.begin(), structure.Items.end(), item) -
                               structure.Items.begin());
}

// Why a reading File or Large file item does not read line by line; empty when it does.
std::string ReaderFault(const TStructure& structure, const TFileBaseItem& reader) {
    const std::string label = structure.ItemLabel(reader);
    if (auto* stream = dynamic_cast<const TFileStreamItem*>(&reader)) {
        if (stream->ReadType() == TFileStreamItem::rtLines) return "";
        return label + " does not read line by line (it cuts blocks or at a separator)" + CutStream;
    }
    return label + " reads its whole file as one entry, not line by line" + CutStream;
}

} // namespace

std::optional<std::string> FirstNotLineWise(const TStructure& structure) {
    // The readers, then every item their entries reach, each once.
    std::unordered_set<const TBaseItem*> reached;
    std::vector<const TBaseItem*> readers;
    for (const TBaseItem* item : structure.Items) {
        auto* file = dynamic_cast<const TFileBaseItem*>(item);
        if (file && file->lpOutput->Peer() && !file->lpInput->Peer()) readers.push_back(item);
    }
    if (readers.empty()) return std::string("no File or Large file item reads a file");
    for (const TBaseItem* reader : readers) {
        const std::string fault = ReaderFault(structure, static_cast<const TFileBaseItem&>(*reader));
        if (!fault.empty()) return fault;
    }
    std::vector<const TBaseItem*> unvisited(readers.rbegin(), readers.rend());
    std::vector<const TBaseItem*> faults;
    while (!unvisited.empty()) {
        const TBaseItem* item = unvisited.back();
        unvisited.pop_back();
        if (!reached.insert(item).second) continue;
        const bool isReader = dynamic_cast<const TFileBaseItem*>(item) &&
                              std::find(readers.begin(), readers.end(), item) != readers.end();
        if (!isReader && !IsLineWiseKind(*item)) faults.push_back(item);
        for (auto it = item->Ports().rbegin(); it != item->Ports().rend(); ++it)
            if ((*it)->IsOutputSide() && (*it)->Peer()) unvisited.push_back((*it)->Peer()->Owner());
    }
    if (faults.empty()) return std::nullopt;
    // The first in the structure's order, as --list numbers the items.
    const TBaseItem* first = *std::min_element(faults.begin(), faults.end(), [&](auto* a, auto* b) {
        return PositionOf(structure, a) < PositionOf(structure, b);
    });
    return structure.ItemLabel(*first) + " does not work line by line" + CutStream;
}
