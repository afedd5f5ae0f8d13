/*
 * Implements what items share: their geometry and ports, saving and loading, the pulling of data
 * through links, and the status and error shown in the caption. Data moves on demand: Pull on an
 * input port asks the item at the other end to answer, and that item may pull from its own inputs
 * in turn. CollectInput folds the entries received into one text. The run engine, reached through
 * the structure, holds the pull depth and memory total that items share, while changes to an item
 * are announced through the structure.
 */
#include "framework/BaseItem.h"

#include "framework/ItemRegistry.h"
#include "framework/LinkPairing.h"
#include "framework/LinkRecord.h"
#include "framework/MemoryBudget.h"
#include "framework/Structure.h"
#include "xml/Attributes.h"
#include "xml/Errors.h"

#include <algorithm>

namespace {

// The rule reads from the sender's side and is not symmetric: an input refuses an lptUnknown
// target, while an lptUnknown sender accepts an input.
bool AcceptsKind(TLinkPointType sender, TLinkPointType target) {
    using T = TLinkPointType;
    switch (sender) {
    case T::lptInput:
    case T::lptInputMultiple:
        return target == T::lptOutput || target == T::lptInputOutput || target == T::lptOutputMultiple;
    case T::lptOutput:
    case T::lptOutputMultiple:
        return target == T::lptInput || target == T::lptInputOutput || target == T::lptInputMultiple;
    case T::lptInputOutput:
    case T::lptUnknown: return true;
    }
    return false;
}

// Marks an item as answering a pull and counts the nesting, undone however the pull ends.
// An item answering a pull, for as long as it answers.
class TAnsweringFlag {
public:
    explicit TAnsweringFlag(bool& mark) : FMark(mark) { FMark = true; }
    ~TAnsweringFlag() { FMark = false; }
    TAnsweringFlag(const TAnsweringFlag&) = delete;
    TAnsweringFlag& operator=(const TAnsweringFlag&) = delete;

private:
    bool& FMark;
};

class TAnsweringMark {
public:
    TAnsweringMark(bool& mark, int& depth, int limit) : FMark(mark), FDepth(depth) {
        // Checked before anything is changed: a constructor that throws gets no destructor call,
        // so a depth already raised would stay raised. With a limit of 3, pulls enter at depths 0,
        // 1 and 2, and the fourth is refused.
        if (FDepth >= limit)
            throw EError("Run halted: more than " + std::to_string(limit) +
                         " items pull through one another");
        ++FDepth;
        FMark = true;
    }
    ~TAnsweringMark() {
        FMark = false;
        --FDepth;
    }
    TAnsweringMark(const TAnsweringMark&) = delete;
    TAnsweringMark& operator=(const TAnsweringMark&) = delete;

private:
    bool& FMark;
    int& FDepth;
};

// Strips leading spaces only; a text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

// A null target stands for no new partner and is allowed outside a run. During a run everything is
// refused, so the links stay as they are while items pull through them.
bool ConnectionAllowed(const TLinkPoint& sender, const TLinkPoint* target, bool running) {
    if (running) return false;
    if (!target) return true;
    if (sender.Owner() == target->Owner()) return false;
    return AcceptsKind(sender.LinkPointType, target->LinkPointType);
}

TBaseItem::TBaseItem() = default;

TBaseItem::TBaseItem(const TKindGeometry& geometry)
    : MinWidth(std::max(geometry.Minimum.Width, ItemFloor.Width)),
      MinHeight(std::max(geometry.Minimum.Height, ItemFloor.Height)), MaxWidth(geometry.Maximum.Width),
      MaxHeight(geometry.Maximum.Height), ShowResizeGrip(geometry.ShowResizeGrip) {
    // Set directly, without the clamping or the announcement of SetBounds.
    SetInitialSize(geometry.Size.Width, geometry.Size.Height);
    for (const TPortDeclaration& port : geometry.Ports)
        AddPort(port.Type, port.LinkName, port.Caption, port.Place.Left, port.Place.Top, port.Place.Width,
                port.Place.Height, port.Anchors);
}

TBaseItem::~TBaseItem() = default;

void TBaseItem::SaveToNode(TXmlElement& element) {
    SetAttrStr(element, "class", FKind ? FKind->Name : "unknown");
    SetAttrStr(element, "left", std::to_string(FLeft));
    SetAttrStr(element, "top", std::to_string(FTop));
    SetAttrStr(element, "width", std::to_string(FWidth));
    SetAttrStr(element, "height", std::to_string(FHeight));
    // Pairing is set while a TLinkPairer lives; without one the item is written without its links.
    if (FStructure && FStructure->Pairing)
        for (auto& port : FPorts)
            FStructure->Pairing->SaveLink(element, *port);
    if (FKind && FKind->Settings) SaveSettings(*FKind->Settings, *this, element);
}

void TBaseItem::LoadFromNode(const TXmlElement& element) {
    int32_t left, top, width, height;
    // All four numbers must parse or the item keeps its present bounds. A missing width reads as 0
    // and is raised to MinWidth by SetBounds; a left of -5 becomes 0.
    if (TryStrToInt(GetAttrStr(element, "left", "0"), left) &&
        TryStrToInt(GetAttrStr(element, "top", "0"), top) &&
        TryStrToInt(GetAttrStr(element, "width", "0"), width) &&
        TryStrToInt(GetAttrStr(element, "height", "0"), height)) {
        SetBounds(std::max(left, 0), std::max(top, 0), width, height);
    }
    if (FStructure && FStructure->Pairing)
        for (auto& port : FPorts)
            FStructure->Pairing->LoadLink(element, *port);
    if (FKind && FKind->Settings) LoadSettings(*FKind->Settings, *this, element);
}

void TBaseItem::RunStart() {
    // Must come before SavedTitle is taken: it removes the last run's error from the caption,
    // which would otherwise become part of the title and grow with every failing run.
    ClearItemError();
    Collected.Clear();
    StatusText.clear();
    SavedTitle = FCaption;
    FStatusShown = false;
}

void TBaseItem::RunEnd() {
    SetCaption(FItemError.empty() ? SavedTitle : SavedTitle + " - " + FItemError);
    FStatusShown = false;
}

void TBaseItem::ReportItemError(const std::string& message) {
    StatusText = message;
    // An empty FItemError means no error, so an error without a message needs some text to count
    // as one.
    FItemError = message.empty() ? "error" : message;
}

void TBaseItem::ClearItemError() {
    if (FItemError.empty()) return;
    // Emptied before the caption changes, so that whoever is told of the new caption finds no
    // error left.
    FItemError.clear();
    // The caption shows the error behind the title the last run began with.
    SetCaption(SavedTitle);
}

void TBaseItem::RunPass(bool& /*done*/) {}

// The default producer has nothing to give: it leaves data alone and reports the end at once.
TFlowState TBaseItem::GetData(TLinkPoint* /*port*/, std::string& /*data*/) {
    return TFlowState::OutOfItems;
}

// Runs GetData with the item marked as busy. If B answers by pulling A, and A pulls B again, B is
// found still marked and the cycle ends in an error instead of endless recursion. Items with
// FCountsPullDepth also count towards the engine's depth limit, which bounds long chains without a
// cycle; for them FStructure must be set.
inline TFlowState TBaseItem::Answer(TLinkPoint* peer, std::string& data) {
    if (FAnswering)
        throw EError(
            "Cycle in the structure: the item \"" + Trimmed(FTitle) +
            "\" is pulled while it is still answering a pull; its output leads back to its own input");
    if (!FCountsPullDepth) {
        TAnsweringFlag flag(FAnswering);
        return GetData(peer, data);
    }
    TAnsweringMark mark(FAnswering, FStructure->Engine().PullDepth, FStructure->Engine().PullDepthLimit);
    return GetData(peer, data);
}

// The record is looked at before the producer answers: a pull that records nothing then keeps
// nothing across the answer, and costs what it cost before links could record.
TFlowState TBaseItem::Pull(TLinkPoint* port, std::string& data) {
    // The port must be linked, as its peer is used unchecked.
    if (__builtin_expect(port->Record != nullptr, 0)) return PullAndNote(port, data);
    TLinkPoint* peer = port->Peer();
    return peer->Owner()->Answer(peer, data);
}

TFlowState TBaseItem::PullAndNote(TLinkPoint* port, std::string& data) {
    TLinkPoint* peer = port->Peer();
    const TFlowState state = peer->Owner()->Answer(peer, data);
    // Read again after the answer, because other items' code has run in between and the record may
    // have gone.
    if (TLinkRecord* record = port->Record) record->Note(state, data);
    return state;
}

// Takes one pulled entry and says whether data now holds the complete input. OneItem "a", OneItem
// "b", LastItem "c" gives false, false, then true with the three joined in data. OnlyItem passes
// data through as it came; OutOfItems brings no entry of its own, so only what was collected is
// joined.
bool TBaseItem::CollectInput(TFlowState state, std::string& data, bool& ready) {
    switch (state) {
    case TFlowState::NoneYet:
    case TFlowState::NoneOnce:
        StatusText = "(waiting...)";
        ready = false;
        break;
    case TFlowState::OnlyItem: ready = true; break;
    case TFlowState::OneItem:
        StatusText = "merging...";
        Collected.Append(data);
        Hold(Collected.Size());
        ready = false;
        break;
    // The folded text is joined into data once; a fold of one entry keeps it as it is.
    case TFlowState::LastItem:
        if (!Collected.Empty()) {
            Collected.Append(data);
            Collected.TakeJoined(data);
        }
        ready = true;
        break;
    case TFlowState::OutOfItems:
        Collected.TakeJoined(data);
        ready = true;
        break;
    }
    if (ready) {
        StatusText.clear();
        // The collected entries are now in data, so the item's share of the memory total becomes
        // that text's size.
        Hold(data.size());
    }
    return ready;
}

void TBaseItem::ShowChangedStatus() {
    FShownStatus = StatusText;
    FStatusShown = true;
    // Built from SavedTitle and not from the present caption, so that successive statuses replace
    // one another.
    SetCaption(StatusText.empty() ? SavedTitle : SavedTitle + " - " + StatusText);
}

bool TBaseItem::ConsumerLeft(const TBaseItem* consumer) const {
    // Outside a run nobody has left one.
    if (!FStructure->Engine().ActiveItems) return false;
    // A consumer that passes entries on is only as alive as its own consumers, so the question
    // moves on downstream.
    return !consumer->PassesOn || consumer->ConsumersGone();
}

// True when no output port has a consumer left, and so also for an item without output ports. A
// single remaining consumer settles it as false.
bool TBaseItem::ConsumersGone() const {
    // Items that pass entries on in a ring: none of them is pulled from outside it.
    if (FAskedGone) return true;
    // Guards against endless recursion in a ring. The loop below leaves by break, not return, so
    // that the mark is always taken off again.
    FAskedGone = true;
    bool gone = true;
    for (const auto& port : FPorts) {
        const TLinkPointType type = port->LinkPointType;
        if (type != TLinkPointType::lptOutput && type != TLinkPointType::lptOutputMultiple) continue;
        if (!ConsumerGone(port.get())) {
            gone = false;
            break;
        }
    }
    FAskedGone = false;
    return gone;
}

void TBaseItem::StepsDone() {
    FStepsLeft = FStructure ? FStructure->Engine().LongWorkChecked() : TRunEngine::MaxLongWorkStride;
}

// Replaces this item's share of the run's total: with 100 held in all, 30 of it here, a new size
// of 50 makes 120. Subtracting first cannot wrap, as the total includes the old share.
void TBaseItem::ChangeHeld(size_t bytes) {
    if (!FStructure) {
        FHeld = bytes;
        return;
    }
    TRunEngine& run = FStructure->Engine();
    run.FMemoryHeld = run.FMemoryHeld - FHeld + bytes;
    // Stored before the limit is checked, because OverBudget reads FHeld to find the largest
    // holder.
    FHeld = bytes;
    if (run.FMemoryHeld > run.MemoryLimit && run.Running) OverBudget(0);
}

// Asks ahead of an allocation whether bytes more would fit, without recording them; reaching the
// limit exactly is allowed.
void TBaseItem::Building(size_t bytes) {
    if (!FStructure) return;
    const TRunEngine& run = FStructure->Engine();
    if (run.Running && run.FMemoryHeld + bytes > run.MemoryLimit) OverBudget(bytes);
}

// The item that holds the most is named: it is the one to change, whichever item's growth came
// last.
void TBaseItem::OverBudget(size_t bytes) {
    const TBaseItem* largest = this;
    // The growth asked for counts as this item's. Another item must hold strictly more to be
    // named, so a tie names this one.
    size_t most = FHeld + bytes;
    for (const TBaseItem* item : FStructure->Items)
        if (item->FHeld > most) {
            largest = item;
            most = item->FHeld;
        }
    throw EError(FStructure->ItemLabel(*largest) + ": " +
                 largest->OverBudgetText(MemorySizeText(FStructure->Engine().MemoryLimit)));
}

std::string TBaseItem::OverBudgetText(const std::string& limit) const {
    return "what it holds is larger than the limit of " + limit + " of memory for a run";
}

TBaseItem* TBaseItem::LinkedItem(const TLinkPoint* port) {
    return port && port->Peer() ? port->Peer()->Owner() : nullptr;
}

const bool TBaseItem::NoObservers = false;

// Needs FStructure to be set. A stale error is cleared before observers hear of the edit, so they
// see the caption without it.
void TBaseItem::Announce(TItemAspects aspects) {
    if (aspects & ModifyingAspects) FStructure->SetModified(true);
    // An edit makes the last run's error stale; a move does not.
    if ((aspects & (iaSettings | iaPorts)) && !FStructure->Engine().Running) ClearItemError();
    FStructure->NotifyItemChanged(*this, aspects);
}

// The handlers capture this item's address, so they hold only as long as the item lives.
void TBaseItem::HookLinkPoint(TLinkPoint* port) {
    port->OnConnected = [this](TLinkPoint* s, TLinkPoint* t, TColor c) { LinkPointConnected(s, t, c); };
    port->OnDisconnected = [this](TLinkPoint* s, TLinkPoint* t) { LinkPointDisconnected(s, t); };
    port->OnConnectQuery = [this](TLinkPoint* s, TLinkPoint* t, bool& a) { LinkPointConnectQuery(s, t, a); };
}

void TBaseItem::LinkPointConnected(TLinkPoint* sender, TLinkPoint* target, TColor /*color*/) {
    if (!target || target == sender || !FStructure) return;
    FStructure->SetModified(true);
    FStructure->NotifyLinkMade(*sender, *target);
}

// Unlike a link made, a dropped one is reported even with a null target, which is why the target
// is passed on as a pointer.
void TBaseItem::LinkPointDisconnected(TLinkPoint* sender, TLinkPoint* target) {
    if (!FStructure) return;
    FStructure->SetModified(true);
    FStructure->NotifyLinkDropped(*sender, target);
}

void TBaseItem::LinkPointConnectQuery(TLinkPoint* sender, TLinkPoint* target, bool& accept) {
    accept = ConnectionAllowed(*sender, target, FStructure && FStructure->Engine().Running);
}

TLinkPoint* TBaseItem::FindPort(const std::string& linkName) const {
    for (auto& port : FPorts)
        if (port->LinkName == linkName) return port.get();
    return nullptr;
}

void TBaseItem::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    Changed(iaCaption);
}

// Sets title and caption without announcing either; SetCaption is the one that announces.
void TBaseItem::SetTitle(const std::string& title) {
    FTitle = title;
    FCaption = title;
}

void TBaseItem::SetInitialSize(int width, int height) {
    FWidth = width;
    FHeight = height;
}

int TBaseItem::ClampWidth(int width) const {
    // A maximum of 0 means no upper limit. The minimum is applied last and wins a conflict: with a
    // maximum of 30 and a minimum of 40, a width of 100 becomes 40.
    if (MaxWidth > 0) width = std::min(width, MaxWidth);
    return std::max(width, MinWidth);
}

int TBaseItem::ClampHeight(int height) const {
    if (MaxHeight > 0) height = std::min(height, MaxHeight);
    return std::max(height, MinHeight);
}

void TBaseItem::SetBounds(int left, int top, int width, int height) {
    // Clamped before the comparison, so asking an item at its minimum to shrink announces nothing.
    width = ClampWidth(width);
    height = ClampHeight(height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Changed(iaBounds);
}

TLinkPoint* TBaseItem::DeclaredPort(const std::string& linkName) const {
    TLinkPoint* port = FindPort(linkName);
    if (!port) throw EError("Internal error: the item's geometry declares no port \"" + linkName + "\"");
    return port;
}

TLinkPoint* TBaseItem::AddPort(TLinkPointType type, const std::string& linkName, const std::string& caption,
                               int left, int top, int width, int height, TAnchors anchors) {
    // The port is held by pointer, so the address returned stays valid as more ports are added.
    FPorts.push_back(std::make_unique<TLinkPoint>(this, type, linkName, caption));
    TLinkPoint* port = FPorts.back().get();
    port->Left = left;
    port->Top = top;
    port->Width = width;
    port->Height = height;
    port->Anchors = anchors;
    // Geometry is already set here, so whoever hears of the new port sees it in place.
    if (FStructure) {
        HookLinkPoint(port);
        Changed(iaPorts);
    }
    return port;
}

void TBaseItem::RemovePort(TLinkPoint* port) {
    auto found = std::find_if(FPorts.begin(), FPorts.end(), [port](auto& p) { return p.get() == port; });
    if (found == FPorts.end()) return;
    // Unlinked while the port still exists, so that its peer does not keep a pointer to a
    // destroyed port and the drop can be reported.
    port->LinkTo(nullptr);
    FPorts.erase(found);
    Changed(iaPorts);
}

void TBaseItem::BridgeLinks(TLinkPoint* input, TLinkPoint* output) {
    // Both far ends are read before relinking, which changes what the ports point to. For A to
    // this item to B, A is linked to B; if either side is open, nothing changes.
    TLinkPoint* upstream = input->Peer();
    TLinkPoint* downstream = output->Peer();
    if (upstream && downstream) upstream->LinkTo(downstream);
}
