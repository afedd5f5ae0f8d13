/*
 * Checks an item that applies a table of search and replace rows to the strings passing through
 * it. Translated exercises the replacement alone on an item outside any structure, while the
 * stream test runs it between a scripted source and a recorder. The row tests edit the table as a
 * grid would, where one empty row is shown after the stored ones. The last test saves a structure
 * to text, loads it again and compares both the rows and the text.
 */
#include "items/Translate.h"
#include "StreamHelpers.h"
#include "document/StructureFile.h"

#include <gtest/gtest.h>

namespace {

std::string Translated(const std::vector<TTranslation>& rows, const std::string& text, bool ignoreCase,
                       bool global) {
    TTranslateItem item;
    for (auto& row : rows)
        item.AddRow(row.Search, row.Replace);
    // Translate changes its argument in place, so it gets a copy.
    std::string result = text;
    item.Translate(result, ignoreCase, global);
    return result;
}

} // namespace

TEST(Translate, ReplacementRule) {
    struct TCase {
        const char* Name;
        std::vector<TTranslation> Rows;
        std::string Text;
        bool IgnoreCase;
        bool Global;
        std::string Result;
    };
    // A row works on the result of the row before it. Globally "abc" becomes "bbc" and then "ccc";
    // with the first occurrence only, the second row changes just the leading b of "bbc", giving
    // "cbc". With the rows swapped the steps are "acc" and "bcc".
    const std::vector<TTranslation> abc = {{"a", "b"}, {"b", "c"}};
    // Within one row the search goes on behind the inserted text: "aaaa" with aa to a gives "aa",
    // not "a", and a to aa comes to an end. The two accented bytes \xA9 and \x89 differ by 0x20
    // just as ASCII cases do, so a folding that ignored the ASCII range would wrongly match them.
    const TCase cases[] = {
        {"rows in order, global", abc, "abc", false, true, "ccc"},
        {"rows in order, first only", abc, "abc", false, false, "cbc"},
        {"row order matters", {{"b", "c"}, {"a", "b"}}, "abc", false, true, "bcc"},
        {"ignore case, first only", {{"ABC", "x"}}, "aBcabc", true, false, "xabc"},
        {"ignore case, global", {{"ABC", "x"}}, "aBcabc", true, true, "xx"},
        {"case counts without the flag", {{"ABC", "x"}}, "aBcabc", false, true, "aBcabc"},
        {"no re-scan of inserted or overlapping text", {{"aa", "a"}}, "aaaa", false, true, "aa"},
        {"inserted text holding the search", {{"a", "aa"}}, "aba", false, true, "aabaa"},
        {"an empty replace deletes", {{"-", ""}}, "a-b-c", false, true, "abc"},
        {"an empty search is skipped", {{"", "x"}, {"b", "B"}}, "abc", false, true, "aBc"},
        {"an empty entry passes", {{"", "x"}}, "", false, true, ""},
        {"outside the occurrences nothing changes", {{"b", "X"}}, "aBb", true, true, "aXX"},
        {"ignore case is ASCII only", {{"\xC3\xA9", "e"}}, "\xC3\x89", true, true, "\xC3\x89"},
        {"bytes above 127 match exactly", {{"\xE9", "e"}}, "caf\xE9", true, false, "cafe"},
        {"no translations", {}, "abc", true, true, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Translated(c.Rows, c.Text, c.IgnoreCase, c.Global), c.Result);
    }
}

TEST(Translate, StatesPassAndTheFlagsAreTakenAtTheStart) {
    TStructure structure(TestRegistry());
    auto* source = MakeSource(structure, {{TFlowState::NoneYet, ""},
                                          {TFlowState::OneItem, "abc"},
                                          {TFlowState::NoneOnce, ""},
                                          {TFlowState::LastItem, "ABC"}});
    auto* item = structure.Create<TTranslateItem>();
    item->AddRow("a", "b");
    item->AddRow("b", "c");
    item->SetGlobal(true);
    source->Output->LinkTo(item->lpInput);
    auto* recorder = RecordFrom(structure, item->lpOutput);
    structure.Engine().RunExecute();
    // Ignore case is off here, so "ABC" passes unchanged while "abc" goes through both rows.
    EXPECT_EQ(recorder->Stream(true), "NoneYet OneItem:ccc NoneOnce LastItem:ABC OutOfItems");
    EXPECT_FALSE(recorder->DataTouched);

    // Flags changed after the start do not count; the rows are read at every pull.
    source->Script = {{TFlowState::OnlyItem, "aBc"}};
    // Lets the source answer the new script from its beginning.
    source->Next = 0;
    recorder->Answers.clear();
    recorder->StopAtFinal = true;
    // Takes over the flags, global on and ignore case off, without starting the engine. The two
    // setters below come after it on purpose, to tell the flags from the rows.
    item->RunStart();
    item->SetIgnoreCase(true);
    item->SetSearch(1, "B");
    std::string data;
    EXPECT_EQ(item->GetData(item->lpOutput, data), TFlowState::OnlyItem);
    // The first row turns "aBc" into "bBc", and the new second row then replaces just the capital
    // B. Had the late flag counted, both letters would have become c.
    EXPECT_EQ(data, "bcc") << "with ignore case the second row would give ccc";
}

TEST(Translate, UnlinkedInputAnswersOutOfItems) {
    TTranslateItem item;
    std::string data = "kept";
    EXPECT_EQ(item.GetData(item.lpOutput, data), TFlowState::OutOfItems);
    // OutOfItems carries no entry, so the caller's string has to stay as it was.
    EXPECT_EQ(data, "kept");
}

TEST(Translate, RowOperations) {
    TTranslateItem item;
    // No row is stored yet; the one shown is the empty row that follows the stored rows.
    EXPECT_EQ(item.ShownRowCount(), 1u);
    EXPECT_FALSE(item.DeleteRow(0)) << "the one empty row stays";
    // Writing to the shown empty row stores it as a real one, which is why it can be deleted next.
    item.SetReplace(0, "only a replace");
    EXPECT_TRUE(item.DeleteRow(0)) << "a lone row with only a replace text is a row like any other";
    EXPECT_TRUE(item.Rows().empty());
    item.SetSearch(0, "a");
    item.AddRow("b", "2");
    item.AddRow("c", "3");
    // Moving returns the row's index afterwards, so at the edge of the table the same index comes
    // back and nothing moves.
    EXPECT_EQ(item.MoveRowUp(0), 0u);
    EXPECT_EQ(item.MoveRowDown(2), 2u);
    // The order a, b, c becomes a, c, b, and the replace text travels with its search. Moving the
    // first row down then gives c, a, b.
    EXPECT_EQ(item.MoveRowUp(2), 1u);
    EXPECT_EQ(item.Rows()[1].Search, "c");
    EXPECT_EQ(item.Rows()[2].Replace, "2");
    EXPECT_EQ(item.MoveRowDown(0), 1u);
    EXPECT_EQ(item.Rows()[0].Search, "c");
    EXPECT_EQ(item.Rows()[1].Search, "a");
    // Removes a, which leaves c and b. The two deletions at index 0 below then empty the table.
    EXPECT_TRUE(item.DeleteRow(1));
    EXPECT_EQ(item.Rows().size(), 2u);
    EXPECT_TRUE(item.DeleteRow(0));
    EXPECT_TRUE(item.DeleteRow(0)) << "a lone row with a search text can go";
    EXPECT_TRUE(item.Rows().empty());
    EXPECT_EQ(item.ShownRowCount(), 1u);
}

TEST(Translate, InsertedRowsAreEmptyAndNoneEndsTheTable) {
    TTranslateItem item;
    item.InsertRow(1);
    EXPECT_TRUE(item.Rows().empty()) << "the grid shows an empty row after the rows already";
    item.SetSearch(0, "a");
    // One stored row plus the empty one shown after it.
    EXPECT_EQ(item.ShownRowCount(), 2u);
    // Before an existing row an empty one can be stored, because it does not end the table.
    item.InsertRow(0);
    ASSERT_EQ(item.Rows().size(), 2u);
    EXPECT_EQ(item.Rows()[0].Search, "");
    EXPECT_EQ(item.Rows()[1].Search, "a");
    item.InsertRow(9);
    EXPECT_EQ(item.Rows().size(), 2u) << "nor past the end";
    EXPECT_TRUE(item.CanDeleteRow(1));
    // Index 2 is the shown empty row, which is not stored and cannot be deleted.
    EXPECT_FALSE(item.CanDeleteRow(2));
    item.SetSearch(1, "");
    EXPECT_TRUE(item.Rows().empty()) << "emptied, the last row goes, and the empty row before it";
}

TEST(Translate, StoredForm) {
    TStructure structure(TestRegistry());
    // An item without rows is saved as well, and its stored form still contains one empty
    // translationitem.
    structure.Create<TTranslateItem>();
    auto* item = structure.Create<TTranslateItem>();
    // Covers characters that need escaping in an attribute, a line break and a trailing space. The
    // CR must be written as &#13;, since an XML reader turns a plain CR LF into a single LF.
    item->AddRow("a\"<", "line\r\nnext ");
    item->AddRow("", "x");
    item->AddRow("b", "");
    item->SetIgnoreCase(true);
    item->SetGlobal(true);
    std::string saved = SaveStructureToText(structure);
    EXPECT_NE(saved.find("height=\"191\" ignorecase=\"0\" global=\"0\"><translations><translationitem "
                         "search=\"\"/></translations></item>"),
              std::string::npos)
        << saved;
    EXPECT_NE(
        saved.find("ignorecase=\"1\" global=\"1\"><translations><translationitem search=\"a&quot;&lt;\">"
                   "line&#13;\nnext </translationitem>"),
        std::string::npos)
        << saved;

    TStructure loaded(TestRegistry());
    LoadStructureFromText(loaded, saved);
    // Stops here if an item is missing, because the lines below index the list and cast its
    // entries by their position.
    ASSERT_EQ(loaded.Items.size(), 2u);
    auto* back = static_cast<TTranslateItem*>(loaded.Items[1]);
    ASSERT_EQ(back->Rows().size(), 3u);
    EXPECT_EQ(back->Rows()[0].Search, "a\"<");
    EXPECT_EQ(back->Rows()[0].Replace, "line\r\nnext ");
    EXPECT_EQ(back->Rows()[1].Search, "");
    EXPECT_EQ(back->Rows()[2].Search, "b");
    EXPECT_TRUE(back->IgnoreCase());
    EXPECT_TRUE(back->Global());
    auto* backEmpty = static_cast<TTranslateItem*>(loaded.Items[0]);
    // The empty translationitem in the file must not come back as a stored row.
    EXPECT_EQ(backEmpty->ShownRowCount(), 1u);
    EXPECT_FALSE(backEmpty->IgnoreCase());
    // Saving what was loaded has to give the same text again, so a round trip loses and adds
    // nothing.
    EXPECT_EQ(SaveStructureToText(loaded), saved);

    TStructure bare(TestRegistry());
    // An element with another name is passed over, and a translationitem without a search
    // attribute gives a row with an empty search, kept because it has a replace text.
    LoadStructureFromText(bare, "<swData><item class=\"translate\"><translations><other search=\"x\"/>"
                                "<translationitem>r</translationitem></translations></item></swData>");
    auto* read = static_cast<TTranslateItem*>(bare.Items[0]);
    ASSERT_EQ(read->Rows().size(), 1u);
    EXPECT_EQ(read->Rows()[0].Search, "");
    EXPECT_EQ(read->Rows()[0].Replace, "r");
}
