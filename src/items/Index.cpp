/*
 * Produces a running number for each pull on its output. With the input linked, a pull first
 * fetches an entry from there, uses only its state and passes that state on; unlinked, it numbers
 * without end. RunStart must come first, since it turns the setting texts into the counter, step
 * and width that MakeNumber works with.
 */
#include "items/Index.h"

#include "framework/ItemRegistry.h"
#include "xml/Attributes.h"
#include "xml/Errors.h"

#include <cstdio>

// The position is the format's number, which MakeNumber tests: 1 pads with zeroes, 2 with spaces.
const char* const TIndexItem::FormatNames[FormatCount] = {"Variable length", "Left-pad zeroes",
                                                          "Left-pad spaces"};

TIndexItem::TIndexItem() : TBaseItem(Geometry()) {
    SetTitle(" Index");
    // The port names must match those in Geometry.
    lpCount = DeclaredPort("input");
    lpOutput = DeclaredPort("");
    PassesOn = true;
}

const TKindGeometry& TIndexItem::Geometry() {
    static const TKindGeometry geometry = {
        {169, 141}, // size
        NoLimit,    // minimum
        NoLimit,    // maximum
        NoResizeGrip,
        {
            {TLinkPointType::lptInputMultiple, "input", "count", {8, 116, 57, 17}},
            {TLinkPointType::lptOutputMultiple, "", "output", {104, 116, 57, 17}},
        },
    };
    return geometry;
}

void TIndexItem::ItemCreated() {
    TBaseItem::ItemCreated();
    // Replaces an unset format with variable length, which MakeNumber accepts.
    if (FFormat < 0) FFormat = 0;
}

void TIndexItem::RunStart() {
    TBaseItem::RunStart();
    try {
        ReadSettings();
    } catch (const EConvertError& e) {
        // Conversion errors, the width limit's included, are raised again with the item's name in
        // front.
        throw EError(std::string("Index: ") + e.what());
    }
    // A copy for the run, so a format changed meanwhile takes effect at the next start.
    FPadKind = FFormat;
    FFinished = false;
}

void TIndexItem::ReadSettings() {
    FNextNumber = StrToInt(FStartText);
    FNumberStep = StrToInt(FStepText);
    // An empty width means 0, so nothing is padded; a negative width has the same effect.
    FPadWidth = FFormatLengthText.empty() ? 0 : StrToInt(FFormatLengthText);
    if (FPadWidth > MaxPadWidth)
        throw EConvertError("the pad width " + std::to_string(FPadWidth) + " is more than the limit of " +
                            std::to_string(MaxPadWidth));
}

void TIndexItem::RunPass(bool& done) {
    // Without a linked input, done is left as the caller set it.
    if (lpCount->IsLinked()) done = FFinished || ConsumerGone(lpOutput);
}

TFlowState TIndexItem::GetData(TLinkPoint* /*port*/, std::string& data) {
    if (!lpCount->IsLinked()) {
        MakeNumber(data);
        return TFlowState::OneItem;
    }
    TFlowState state = Pull(lpCount, FCountText);
    // Carrying data and being final are tested separately, so a last entry with data still gets
    // its number, while an end without data uses none up.
    if (CarriesData(state)) MakeNumber(data);
    if (IsFinalState(state)) FFinished = true;
    return state;
}

// The pad characters go in front of the sign and never shorten the number.
void TIndexItem::MakeNumber(std::string& data) {
    // A stored format it does not know is held as none.
    if (FPadKind < 0 || FPadKind >= FormatCount)
        throw EError("Index: no format is chosen (unknown format type)");
    // The longest value, -2147483648, takes 11 characters and a terminating zero.
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(FNextNumber));
    data.clear();
    // With width 6 and zeroes, 42 has length 2 and gets four, giving 000042; -5 becomes 0000-5,
    // and 1234567 stays as it is.
    if (FPadKind != 0 && FPadWidth > length)
        data.append(static_cast<size_t>(FPadWidth - length), FPadKind == 1 ? '0' : ' ');
    data.append(digits, static_cast<size_t>(length));
    StatusText = data;
    // Added as unsigned because signed overflow is undefined: 2147483647 plus 1 wraps to
    // -2147483648 and counting goes on.
    FNextNumber =
        static_cast<int32_t>(static_cast<uint32_t>(FNextNumber) + static_cast<uint32_t>(FNumberStep));
}

void TIndexItem::SetStartText(const std::string& text) {
    ChangeSetting(FStartText, text);
}

void TIndexItem::SetStepText(const std::string& text) {
    ChangeSetting(FStepText, text);
}

void TIndexItem::SetFormatLengthText(const std::string& text) {
    ChangeSetting(FFormatLengthText, text);
}

void TIndexItem::SetFormat(int format) {
    // An unknown format is kept as -1 and not replaced by a default, so MakeNumber raises an error
    // instead of numbering in a format nobody chose.
    ChangeSetting(FFormat, format >= 0 && format < FormatCount ? format : -1);
}

const TSettingTable& TIndexItem::SettingTable() {
    static const TSettingTable table = {
        TextSetting<TIndexItem>("indexStart", OnItem(), &TIndexItem::StartText, &TIndexItem::SetStartText,
                                "The first number, a whole number", "Start", "1"),
        TextSetting<TIndexItem>("indexStep", OnItem(), &TIndexItem::StepText, &TIndexItem::SetStepText,
                                "What each number adds to the one before", "Step", "1"),
        IntSetting<TIndexItem>("indexFormat", OnItem(), &TIndexItem::Format, &TIndexItem::SetFormat,
                               "0 variable length, 1 left-padded with zeroes, 2 left-padded with spaces",
                               "Format"),
        TextSetting<TIndexItem>("indexFormatLength", OnItem(), &TIndexItem::FormatLengthText,
                                &TIndexItem::SetFormatLengthText, "The width padded numbers are given",
                                "Format length", "6"),
    };
    return table;
}

void RegisterIndexItem(TItemRegistry& registry) {
    registry.Register<TIndexItem>("Index", "Outputs numbers to entries in multiple input",
                                  TItemCategory::SingleMultiple, 400);
}
