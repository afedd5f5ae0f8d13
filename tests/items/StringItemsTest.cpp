/*
 * Checks the items that convert one string into another: upper case, lower case, reverse and trim.
 * The first tests call ConvertString directly through Convert, comparing with tables or with a
 * slower second way of computing the result. The later ones put an item between a scripted source
 * and a recorder, run the engine and check that states, links and pull behaviour survive the
 * conversion. The last one creates the items by their registered names and checks size and ports.
 */
#include "StreamHelpers.h"
#include "items/StrLowerCase.h"
#include "items/StrReverse.h"
#include "items/StrTrim.h"
#include "items/StrUpperCase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Convert(const TStrBaseItem& item, const std::string& text) {
    // Starting from a filled string shows that ConvertString replaces the result and does not
    // append to it, also when the text is empty.
    std::string result = "stale";
    item.ConvertString(text, result);
    return result;
}

} // namespace

// Every byte value, at every offset the vectorised loop may start or end at: only ASCII letters
// change case, and the rest (UTF-8 lead and continuation bytes too) stays.
TEST(StringItems, CaseChangesOnlyAsciiLettersOfEveryByte) {
    TStrUpperCase upper;
    TStrLowercase lower;
    std::string bytes;
    // Three full rounds of the byte values plus 7 make 775 bytes, no multiple of 16 or 32, so a
    // remainder is left after whole blocks of either size.
    for (int i = 0; i < 3 * 256 + 7; ++i)
        bytes += static_cast<char>(i % 256);
    std::string upperBytes = bytes, lowerBytes = bytes;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Bytes above 127 lie outside both ranges whether char is signed or not, so the expected
        // strings keep them.
        if (c >= 'a' && c <= 'z') upperBytes[i] = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') lowerBytes[i] = static_cast<char>(c - 'A' + 'a');
    }
    // Cutting bytes off the front shifts each value to another position within a block and changes
    // the length of the tail: 775, 774, 760 and 744 bytes.
    for (size_t start : {0, 1, 15, 31}) {
        SCOPED_TRACE("from byte " + std::to_string(start));
        EXPECT_EQ(Convert(upper, bytes.substr(start)), upperBytes.substr(start));
        EXPECT_EQ(Convert(lower, bytes.substr(start)), lowerBytes.substr(start));
    }
}

TEST(StringItems, Conversions) {
    TStrReverseItem reverse;
    TStrUpperCase upper;
    TStrLowercase lower;
    TStrTrimItem trim;
    struct TCase {
        // Points at one of the local items above, which have to outlive the table.
        const TStrBaseItem* Item;
        std::string Text;
        std::string Result;
    };
    // Some literals are split before an "a" because a hex escape would take that letter as a
    // further digit. The trim text with a zero byte needs its length of 6, or the string would end
    // before its first character. Trimming there removes the zero byte, \x1F and the spaces at the
    // ends, but keeps \x7F.
    const TCase cases[] = {
        {&reverse, "abc", "cba"},
        {&reverse, "", ""},
        {&reverse, "ab\r\ncd", "dc\r\nba"},
        {&reverse, "a\rb\nc", "c\nb\ra"},           // lone CR and LF are bytes like any other
        {&reverse, "\n\r\n\r", "\r\r\n\n"},         // LF, CR LF, CR
        {&reverse, "\r\r\n\n", "\n\r\n\r"},         // CR, CR LF, LF
        {&reverse, "h\xC3\xA9llo", "oll\xC3\xA9h"}, // é stays one character
        {&reverse, "a\xE2\x82\xAC\xF0\x9F\x98\x80z",
         "z\xF0\x9F\x98\x80\xE2\x82\xAC"
         "a"},
        {&reverse, "a\xE9z",
         "z\xE9"
         "a"}, // a byte that starts no sequence stands alone
        {&reverse, "a\xC3z",
         "z\xC3"
         "a"},                                      // so does a cut-off sequence
        {&reverse, "\xA9\xC3", "\xC3\xA9"},         // a continuation byte before its lead is not joined
        {&reverse, "\xED\xA0\x80", "\x80\xA0\xED"}, // an encoded surrogate is no character
        {&upper, "abc xyz AZ 09 {}", "ABC XYZ AZ 09 {}"},
        {&upper, "caf\xE9 \xC3\xA9", "CAF\xE9 \xC3\xA9"},
        {&lower, "ABC xyz @[ Z", "abc xyz @[ z"},
        {&lower, "\xC9T\xC9", "\xC9t\xC9"},
        {&trim, "  \tx y\r\n", "x y"},
        {&trim, std::string("\0\x1F x\x7F ", 6), "x\x7F"},
        {&trim, "\xA0x\xA0", "\xA0x\xA0"},
        {&trim, " \t\r\n ", ""},
        {&trim, "", ""},
    };
    for (const auto& c : cases) {
        // The brackets build a std::string first; adding the two C strings directly would not
        // compile.
        SCOPED_TRACE(c.Item->ClassName() + (": " + c.Text));
        EXPECT_EQ(Convert(*c.Item, c.Text), c.Result);
    }
}

// On text without multi-byte characters the reverse is the three-step rewrite: CR LF becomes
// LF CR LF, the bytes are reversed, and LF CR LF becomes CR LF again, scanning left to right.
TEST(StringItems, ReverseAgreesWithTheRewriteOnEveryShortText) {
    // Serves as the independent model for the item. For "a\r\nb" the marked text is "a\n\r\nb",
    // reversed it is "b\n\r\na", and the last step gives "b\r\na", with the line break intact.
    auto rewrite = [](const std::string& text) {
        std::string marked;
        for (size_t i = 0; i < text.size(); ++i) {
            bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            marked += crlf ? "\n\r\n" : std::string(1, text[i]);
            // Skips the LF that was already written as part of the mark.
            if (crlf) ++i;
        }
        std::string reversed(marked.rbegin(), marked.rend());
        std::string result;
        for (size_t i = 0; i < reversed.size(); ++i) {
            // Near the end compare takes just the characters that are left, so a shorter tail is
            // unequal and needs no bounds check.
            bool mark = reversed.compare(i, 3, "\n\r\n") == 0;
            result += mark ? "\r\n" : std::string(1, reversed[i]);
            // Together with the loop's own step this passes all three bytes of the mark, so its
            // last LF cannot begin another one.
            if (mark) i += 2;
        }
        return result;
    };
    TStrReverseItem reverse;
    const char alphabet[] = {'a', '\r', '\n'};
    // Lengths 0 to 8 over three letters give 9841 texts, few enough to try them all, yet long
    // enough for neighbouring and overlapping CR and LF runs.
    for (size_t length = 0; length <= 8; ++length) {
        size_t combinations = 1;
        for (size_t i = 0; i < length; ++i)
            combinations *= 3;
        for (size_t n = 0; n < combinations; ++n) {
            std::string text;
            // Reads n as a number in base 3, lowest digit first. With length 3, n = 5 has the
            // digits 2, 1, 0 and gives "\n\ra".
            for (size_t i = 0, rest = n; i < length; ++i, rest /= 3)
                text += alphabet[rest % 3];
            ASSERT_EQ(Convert(reverse, text), rewrite(text))
                << "text of length " << length << ", number " << n;
        }
    }
}

TEST(StringItems, PassEveryAnswerOnWithItsState) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, {{TFlowState::NoneYet, ""},
                                          {TFlowState::OneItem, "ab"},
                                          {TFlowState::NoneOnce, ""},
                                          {TFlowState::OneItem, ""},
                                          {TFlowState::LastItem, "cd"}});
    auto* item = structure.Create<TStrUpperCase>();
    source->Output->LinkTo(item->lpInput);
    auto* recorder = RecordFrom(structure, item->lpOutput);
    EXPECT_EQ(structure.Engine().RunExecute().Message, "Done");
    // "OneItem:" with nothing after the colon is an entry that happens to be empty. It must stay
    // an entry and not turn into a wait.
    EXPECT_EQ(recorder->Stream(true), "NoneYet OneItem:AB NoneOnce OneItem: LastItem:CD OutOfItems");
    // The recorder sets this flag just for answers that neither wait nor carry an entry, so here
    // it tells about the closing OutOfItems.
    EXPECT_FALSE(recorder->DataTouched);
}

TEST(StringItems, AnOnlyItemInputGivesOneConvertedOnlyItem) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, {{TFlowState::OnlyItem, "  x  "}});
    auto* item = structure.Create<TStrTrimItem>();
    source->Output->LinkTo(item->lpInput);
    auto* recorder = RecordFrom(structure, item->lpOutput);
    // OnlyItem is a final state, so the recorder finishes on it. Otherwise it would pull again and
    // record a further answer.
    recorder->StopAtFinal = true;
    structure.Engine().RunExecute();
    EXPECT_EQ(recorder->Stream(), "OnlyItem:x");
}

TEST(StringItems, UnlinkedPortsFinishAtOnce) {
    TStructure structure(TestRegistry());
    // Two half-linked chains share this run: one item has a consumer but no source, the other a
    // source but no consumer. Both have to be done in the first pass.
    auto* unfed = structure.Create<TStrReverseItem>();
    auto* recorder = RecordFrom(structure, unfed->lpOutput);
    auto* source = MakeSource(structure, Entries({"a", "b"}));
    auto* idle = structure.Create<TStrReverseItem>();
    source->Output->LinkTo(idle->lpInput);
    TRunResult result = structure.Engine().RunExecute();
    EXPECT_EQ(result.Passes, 1);
    EXPECT_EQ(recorder->Stream(), "OutOfItems");
    EXPECT_EQ(source->Next, 0u) << "an item with its output unlinked never pulls";
}

TEST(StringItems, DeletingOneBetweenTwoItemsLinksThemDirectly) {
    TStructure structure(TestRegistry());
    auto* source = structure.Create<TScriptItem>();
    auto* item = structure.Create<TStrLowercase>();
    auto* recorder = structure.Create<TRecorderItem>();
    source->Output->LinkTo(item->lpInput);
    item->lpOutput->LinkTo(recorder->Input);
    structure.DestroyItem(item);
    EXPECT_EQ(source->Output->Peer(), recorder->Input);

    auto* half = structure.Create<TStrLowercase>();
    // Takes the source's output away from the recorder, to which the first deletion had linked it.
    // As the new item has no consumer, deleting it leaves nothing to link to, and both ends stay
    // free.
    source->Output->LinkTo(half->lpInput);
    structure.DestroyItem(half);
    EXPECT_FALSE(source->Output->IsLinked());
    EXPECT_FALSE(recorder->Input->IsLinked());
}

TEST(StringItems, Panels) {
    const char* const names[] = {"strrev", "struppercase", "strlowercase", "strtrim"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The item belongs to no structure, so the unique_ptr owns it for one round of the loop.
        std::unique_ptr<TBaseItem> item = StandardRegistry().FindByName(name)->Create();
        EXPECT_EQ(item->Width(), 121);
        EXPECT_EQ(item->Height(), 57);
        auto* strItem = dynamic_cast<TStrBaseItem*>(item.get());
        // Has to be an ASSERT, since the checks below go through the pointer.
        ASSERT_NE(strItem, nullptr);
        EXPECT_EQ(strItem->lpInput->LinkName, "input");
        EXPECT_EQ(strItem->lpOutput->LinkName, "output");
        EXPECT_EQ(strItem->lpOutput->LinkPointType, TLinkPointType::lptOutputMultiple);
        EXPECT_EQ(strItem->lpOutput->Left, 64);
    }
}
