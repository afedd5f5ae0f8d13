/*
 * Tests the pattern settings that the select, split and replace items each carry as Pattern. They
 * follow the settings from a new item through saving and loading, into a TRegExp by
 * ConfigureRegExp, through CheckPattern and into a run. Select and split show two options,
 * ignoreCase and multiLine, while replace shows global as well; what is saved and loaded depends
 * on that difference. Tests that need no item build TRegExpSettings with a null first argument.
 */
#include "regexp/RegExpSettings.h"
#include "TestItems.h"
#include "document/StructureFile.h"
#include "items/Replace.h"
#include "items/Select.h"
#include "items/Split.h"
#include "regexp/RegExp.h"

#include <gtest/gtest.h>

TEST(RegExpSettings, ANewItemHasEveryOptionOnAndSavesTheShownOnes) {
    TStructure structure(TestRegistry());
    auto* select = structure.Create<TSelectItem>();
    auto* split = structure.Create<TSplitItem>();
    auto* replace = structure.Create<TReplaceItem>();
    for (TRegExpSettings* settings : {&select->Pattern, &split->Pattern, &replace->Pattern}) {
        EXPECT_TRUE(settings->IgnoreCase());
        EXPECT_TRUE(settings->MultiLine());
        EXPECT_TRUE(settings->Global());
    }
    select->Pattern.SetPattern("a<b>&\"c\" \t");
    replace->Pattern.SetGlobal(false);
    std::string saved = SaveStructureToText(structure);
    // The markup characters are escaped, while the quotes and the closing space and tab are
    // written as they are. Select has no global attribute, since it does not show that option.
    EXPECT_NE(saved.find("<pattern ignoreCase=\"1\" multiLine=\"1\">a&lt;b&gt;&amp;\"c\" \t</pattern>"),
              std::string::npos)
        << saved;
    // This one is split: its pattern is empty, so the element closes itself, and global is left
    // out although it is on.
    EXPECT_NE(saved.find("<pattern ignoreCase=\"1\" multiLine=\"1\"/>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<pattern ignoreCase=\"1\" multiLine=\"1\" global=\"0\"/>"), std::string::npos)
        << saved;

    TStructure loaded(TestRegistry());
    LoadStructureFromText(loaded, saved);
    // Items come back in the order they were created, select, split, replace, which the casts by
    // index below rely on.
    ASSERT_EQ(loaded.Items.size(), 3u);
    EXPECT_EQ(static_cast<TSelectItem*>(loaded.Items[0])->Pattern.Pattern(), "a<b>&\"c\" \t");
    EXPECT_FALSE(static_cast<TReplaceItem*>(loaded.Items[2])->Pattern.Global());
}

TEST(RegExpSettings, MissingAttributesTurnShownBoxesOffAndHiddenOnesStay) {
    struct TCase {
        const char* Class;
        bool IgnoreCase, MultiLine, Global;
    };
    // The file below gives no attributes, so a shown option reads as off although a new item has
    // it on. Global turns off for replace alone; for select and split it keeps the value of a new
    // item.
    const TCase cases[] = {
        {"select", false, false, true}, {"split", false, false, true}, {"replace", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class);
        TStructure structure(TestRegistry());
        LoadStructureFromText(structure, std::string("<swData><item class=\"") + c.Class +
                                             "\"><pattern>p</pattern></item></swData>");
        ASSERT_EQ(structure.Items.size(), 1u);
        TRegExpSettings* settings = nullptr;
        // One of the three casts succeeds and the others give null, so settings ends up at the
        // pattern of the item that was loaded.
        if (auto* select = dynamic_cast<TSelectItem*>(structure.Items[0])) settings = &select->Pattern;
        if (auto* split = dynamic_cast<TSplitItem*>(structure.Items[0])) settings = &split->Pattern;
        if (auto* replace = dynamic_cast<TReplaceItem*>(structure.Items[0])) settings = &replace->Pattern;
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->Pattern(), "p");
        EXPECT_EQ(settings->IgnoreCase(), c.IgnoreCase);
        EXPECT_EQ(settings->MultiLine(), c.MultiLine);
        EXPECT_EQ(settings->Global(), c.Global);
    }
}

TEST(RegExpSettings, AHiddenGlobalStaysSetWhateverTheFileSays) {
    TStructure structure(TestRegistry());
    LoadStructureFromText(structure, "<swData><item class=\"split\"><pattern ignoreCase=\"1\" "
                                     "multiLine=\"1\" global=\"0\">a</pattern></item></swData>");
    ASSERT_EQ(structure.Items.size(), 1u);
    auto* split = static_cast<TSplitItem*>(structure.Items[0]);
    TRegExp engine;
    split->Pattern.ConfigureRegExp(engine);
    EXPECT_TRUE(engine.Global());
    // Three matches need both options: without global the search would stop after the first, and
    // without ignoreCase the "A" would be missed.
    EXPECT_EQ(engine.Execute("a-A-a").size(), 3u);
}

TEST(RegExpSettings, ConfigureAppliesPatternAndAllThreeOptions) {
    TRegExpSettings settings(nullptr, true);
    settings.SetPattern("^b.");
    settings.SetIgnoreCase(false);
    // MultiLine differs from the other two, so an engine that got one value for all three options
    // would fail here.
    settings.SetMultiLine(true);
    settings.SetGlobal(false);
    TRegExp engine;
    settings.ConfigureRegExp(engine);
    EXPECT_EQ(engine.Pattern(), "^b.");
    EXPECT_FALSE(engine.IgnoreCase());
    EXPECT_TRUE(engine.MultiLine());
    EXPECT_FALSE(engine.Global());
}

TEST(RegExpSettings, CheckPatternGivesItsVerdictWhateverTheOptions) {
    struct TCase {
        const char* Pattern;
        bool Valid;
    };
    // The verdict is about syntax and no subject is involved, so an empty pattern is valid, while
    // "a{2,1}" fails because its minimum is above its maximum.
    const TCase cases[] = {{"\\d+", true}, {"", true},     {"no match here", true},
                           {"(", false},   {"[a-", false}, {"a{2,1}", false}};
    for (const auto& c : cases) {
        for (bool options : {false, true}) {
            SCOPED_TRACE(c.Pattern);
            TRegExpSettings settings(nullptr, options);
            settings.SetPattern(c.Pattern);
            settings.SetIgnoreCase(options);
            settings.SetMultiLine(options);
            settings.SetGlobal(options);
            TPatternVerdict verdict = settings.CheckPattern();
            EXPECT_EQ(verdict.Valid, c.Valid);
            EXPECT_EQ(verdict.Message, c.Valid ? "RegExp Pattern checks out" : "Invalid RegExp Pattern");
            EXPECT_EQ(verdict.Cause.empty(), c.Valid) << verdict.Cause;
        }
    }
}

TEST(RegExpSettings, AnInvalidPatternsVerdictSaysWhyWhereAndWhichPattern) {
    TRegExpSettings settings(nullptr, true);
    settings.SetPattern("ab(c");
    const TPatternVerdict verdict = settings.CheckPattern();
    EXPECT_FALSE(verdict.Valid);
    EXPECT_NE(verdict.Cause.find("missing closing parenthesis"), std::string::npos) << verdict.Cause;
    // Offsets count from 0, so 4 is the end of "ab(c", where the parenthesis turns out to be still
    // open.
    EXPECT_NE(verdict.Cause.find("at offset 4"), std::string::npos) << verdict.Cause;
    EXPECT_NE(verdict.Cause.find("\"ab(c\""), std::string::npos) << verdict.Cause;
}

// The run stops at its start, before any entry has reached the pattern, and even when none would.
TEST(RegExpSettings, AnInvalidPatternStopsTheRunAtItsStartInEveryHost) {
    for (const char* kind : {"select", "split", "replace"}) {
        SCOPED_TRACE(kind);
        TStructure structure(TestRegistry());
        TBaseItem* host = structure.CreateItemByName(kind);
        TRegExpSettings* settings = nullptr;
        if (auto* select = dynamic_cast<TSelectItem*>(host)) settings = &select->Pattern;
        if (auto* split = dynamic_cast<TSplitItem*>(host)) settings = &split->Pattern;
        if (auto* replace = dynamic_cast<TReplaceItem*>(host)) settings = &replace->Pattern;
        ASSERT_NE(settings, nullptr);
        settings->SetPattern("x[");
        const TRunResult result = structure.Engine().RunExecute();
        EXPECT_TRUE(result.Halted);
        // Zero passes shows that the pattern is compiled at the start of the run: the item has no
        // links here, so no entry could have brought the error out.
        EXPECT_EQ(result.Passes, 0);
        EXPECT_NE(result.Message.find("\"x[\""), std::string::npos) << result.Message;
        EXPECT_EQ(settings->Pattern(), "x[");
    }
}

TEST(RegExpSettings, EveryEditMarksTheStructureModified) {
    TStructure structure(TestRegistry());
    auto* replace = structure.Create<TReplaceItem>();
    auto* select = structure.Create<TSelectItem>();
    auto* split = structure.Create<TSplitItem>();
    // Each edit sets a value other than the one a new item starts with, so the test does not
    // depend on what setting an equal value does.
    const std::function<void(TRegExpSettings&)> edits[] = {[](TRegExpSettings& s) { s.SetPattern("x"); },
                                                           [](TRegExpSettings& s) { s.SetIgnoreCase(false); },
                                                           [](TRegExpSettings& s) { s.SetMultiLine(false); }};
    for (TRegExpSettings* settings : {&replace->Pattern, &select->Pattern, &split->Pattern}) {
        for (const auto& edit : edits) {
            // Cleared before each edit, as otherwise the first one would hide that a later one
            // leaves the flag alone.
            structure.SetModified(false);
            edit(*settings);
            EXPECT_TRUE(structure.Modified());
        }
    }
    structure.SetModified(false);
    // Global is edited on replace alone, the one of the three items that shows it.
    replace->Pattern.SetGlobal(false);
    EXPECT_TRUE(structure.Modified());
}
