#pragma once

#include "framework/BaseItem.h"
#include "framework/SettingTable.h"
#include "items/FileReader.h"
#include "items/FileWriter.h"

// What the File and Large file items share: the path, the two ports, the choice at RunStart
// between writing (when "write to file" is linked) and reading, writing every entry byte for
// byte, the pass-through of the entries written when both ports are linked, and open errors
// shown as status text, and the line ends it writes. A kind adds how it cuts what it reads.
class TFileBaseItem : public TBaseItem {
public:
    bool ReachesOutside() const override { return true; }
    void ItemDeleting() override;
    void ListRunFiles(std::vector<TRunFileUse>& files) const override;
    bool ReadProgress(TReadProgress& progress) const override;
    void RunStart() override;
    void RunEnd() override;
    void RunPass(bool& done) override;
    TFlowState GetData(TLinkPoint* port, std::string& data) override;

    // The lines of the line ends list, by TLineEnds.
    static constexpr const char* LineEndsCaptions[3] = {"Unchanged", "LF", "CR LF"};

    const std::string& Path() const { return FPath; }
    void SetPath(const std::string& path);
    // The line ends of what it writes, a TLineEnds; the entries it passes on keep theirs.
    int LineEnds() const { return static_cast<int>(FLineEnds); }
    void SetLineEnds(int lineEnds);
    // The declarations both kinds' tables hold.
    static TSettingDeclaration PathSetting();
    static TSettingDeclaration LineEndsSetting();
    // For the runs to come, not a stored setting: a reading item reads standard input and a
    // writing one writes standard output instead of the path.
    bool UsesStandardStream() const { return FStandardStream; }
    void SetUsesStandardStream(bool on) { FStandardStream = on; }

    TLinkPoint* lpInput;  // "write to file"
    TLinkPoint* lpOutput; // "read from file"

protected:
    TFileBaseItem(const std::string& title, const TKindGeometry& geometry);
    // The geometry of a kind whose panel has that size and its ports at that top: it can grow
    // only in width, and the two ports stand side by side.
    static TKindGeometry FileGeometry(TSize size, int portTop);

    // Takes the kind's settings for the run, before any file is opened; may raise EError.
    virtual void TakeRunSettings() {}
    // The next piece of the file being read.
    virtual TFlowState ReadNext(std::string& data) = 0;

    TFileReader Reader;

private:
    void OpenStream();
    void WriteEntry(const char* status);
    TFlowState PassOn(std::string& data);

    std::string FPath;
    TLineEnds FLineEnds = TLineEnds::Keep;
    bool FStandardStream = false;
    TFileWriter FWriter;
    std::string FEntry; // the entry last pulled, reused for every pull
    TFlowState FLastState = TFlowState::NoneYet;
    const char* FStatus = nullptr; // the status text last set by a pass
    bool FReading = false;         // the reader opened in this run (it may have closed since)
};
