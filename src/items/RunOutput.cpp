#include "items/RunOutput.h"

#include "framework/Structure.h"
#include "items/FileHandle.h"
#include "items/FileWriter.h"
#include "items/Viewer.h"
#include "xml/Errors.h"

#include <cerrno>
#include <unistd.h>

namespace {

// A file system that writes late (NFS) reports a failed write only when a descriptor of the file
// is closed. A duplicate is closed, so that standard output stays open for whatever the process
// writes later and its number is never given to a file opened after this.
void CloseStandardOutput() {
    const int copy = ::dup(STDOUT_FILENO);
    if (copy < 0) return;
    if (::close(copy) != 0 && errno != EINTR)
        throw EError(StreamErrorMessage("Cannot write to", StandardOutputName, errno));
}

} // namespace

void WriteViewerTexts(const TStructure& structure, TFileWriter& out) {
    for (const TBaseItem* item : structure.Items)
        if (auto* viewer = dynamic_cast<const TViewerItem*>(item)) out.Write(viewer->Text());
}

std::string WriteStandardOutput(const std::function<void(TFileWriter&)>& write) {
    try {
        TFileWriter out;
        out.CreateStandardOutput();
        write(out);
        out.Close();
        CloseStandardOutput();
    } catch (const EOutputClosed&) {
        return "";
    } catch (const EError& e) {
        return e.what();
    }
    return "";
}
