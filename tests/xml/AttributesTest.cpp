/*
 * Checks how values pass between C++ types and XML text, first as bare conversions, then through
 * elements of a document. The conversion tests pin which spellings are accepted and which are
 * refused. The element tests set attributes or child text, save the document to a string and, for
 * the round trips, load that string into a second document, so that escaping by the writer and
 * decoding by the parser are tested together.
 */
#include "xml/Attributes.h"
#include "xml/Errors.h"

#include <gtest/gtest.h>

TEST(Attributes, IntegersReadDecimalOrDollarHex) {
    struct TCase {
        const char* Text;
        bool Valid;
        int32_t Value;
    };
    // Hex is read as a 32-bit pattern, so $FFFFFFFF gives -1, while decimal 2147483648 is one past
    // INT32_MAX and is refused. Nine hex digits are too many, and a leading space or trailing
    // letters fail the whole text.
    const TCase cases[] = {
        {"31", true, 31},
        {"$1F", true, 31},
        {"$1f", true, 31},
        {"-20", true, -20},
        {"+7", true, 7},
        {"0", true, 0},
        {"$0000FF", true, 255},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"12px", false, 0},
        {"$", false, 0},
        {"$1G", false, 0},
        {" 5", false, 0},
        {"-", false, 0},
        {"$123456789", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        int32_t value = 0;
        EXPECT_EQ(TryStrToInt(c.Text, value), c.Valid);
        // On failure only the return value is checked, so callers should not rely on what the
        // output then holds.
        if (c.Valid) {
            EXPECT_EQ(value, c.Value);
        }
    }
    try {
        StrToInt("x");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
}

TEST(Attributes, Booleans) {
    // The whole text decides: empty, "0" and "false" in these letter cases are false. "00" is not
    // compared as a number, nor "falsey" by its start, so both are true.
    const std::pair<const char*, bool> cases[] = {
        {"false", false}, {"False", false}, {"FALSE", false}, {"0", false},     {"", false}, {"yes", true},
        {"true", true},   {"2", true},      {"1", true},      {"falsey", true}, {"00", true}};
    for (auto& [text, value] : cases)
        EXPECT_EQ(AttrToBool(text), value) << '"' << text << '"';
    EXPECT_EQ(BoolToAttr(true), "1");
    EXPECT_EQ(BoolToAttr(false), "0");
}

TEST(Attributes, HelpersOnAnElement) {
    TXmlDocument document;
    document.LoadXml("<r/>");
    TXmlElement root = document.DocumentElement();
    SetAttrStr(root, "b", "x");
    SetAttrInt(root, "a", -5);
    SetAttrBool(root, "c", true);
    SetAttrStr(root, "b", "y"); // replaced in place
    // Attributes are written in the order they were first set, so b stays ahead of a after its
    // second write.
    EXPECT_EQ(document.SaveToString(), "<r b=\"y\" a=\"-5\" c=\"1\"/>");
    EXPECT_EQ(GetAttrStr(root, "b", "d"), "y");
    EXPECT_EQ(GetAttrStr(root, "none", "d"), "d");
    EXPECT_EQ(GetAttrInt(root, "a", 0), -5);
    EXPECT_EQ(GetAttrInt(root, "none", 9), 9);
    EXPECT_TRUE(GetAttrBool(root, "c", false));
    // An empty element handle yields the default, as a missing attribute does.
    EXPECT_TRUE(GetAttrBool(TXmlElement(), "c", true));
    // The default covers absence only: b is present but holds "y", so reading it as an integer
    // throws.
    EXPECT_THROW(GetAttrInt(root, "b", 0), EConvertError);
}

TEST(Attributes, TextsRoundTripByteForByte) {
    // XML parsers turn a raw CR into LF, and raw tabs and line ends in attributes into spaces, so
    // these must be saved escaped. The last text is split in two literals because the c of "chars"
    // would otherwise be read as a further hex digit of \x01.
    const std::string texts[] = {"a\rb",
                                 "a\r\nb",
                                 "\tlead and trail  ",
                                 "   ",
                                 "quote \" ' &",
                                 "]]> <x>",
                                 "\r",
                                 "",
                                 "caf\xc3\xa9",
                                 "\xe9 latin",
                                 "ctl\x01"
                                 "chars"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        TXmlDocument document;
        document.LoadXml("<r/>");
        TXmlElement root = document.DocumentElement();
        root.AppendElement("t").SetText(text);
        root.SetAttribute("a", text);
        TXmlDocument again;
        ASSERT_TRUE(again.LoadXml(document.SaveToString()).Ok) << document.SaveToString();
        EXPECT_EQ(again.DocumentElement().SelectSingleNode("t").Text(), text);
        EXPECT_EQ(again.DocumentElement().Attribute("a"), text);
    }
}

TEST(Attributes, MultiLineTextElementsKeepEveryLineEnd) {
    TXmlDocument document;
    document.LoadXml("<r/>");
    TXmlElement root = document.DocumentElement();
    SaveTextElement(root, "value", "a\r\nb\nc\r");
    // Only the CR needs a character reference; a plain LF in element text survives parsing as it
    // is.
    EXPECT_EQ(document.SaveToString(), "<r><value>a&#13;\nb\nc&#13;</value></r>");
    TXmlDocument again;
    ASSERT_TRUE(again.LoadXml(document.SaveToString()).Ok);
    EXPECT_EQ(LoadTextElement(again.DocumentElement(), "value", ""), "a\r\nb\nc\r");
    EXPECT_EQ(LoadTextElement(root, "missing", "def"), "def");
}
