// The XML reader the JUnit report is read back with, and the escaping the report is written
// with: what one writes, the other reads back as it was, and the reader refuses what is no XML.
#include <gtest/gtest.h>

#include "StrictXml.h"
#include "validate/XmlText.h"

namespace {

const char DECLARATION[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// name becomes the test's name, and problem is a piece of the message, without the byte offset in
// front of it.
struct Malformed {
    const char* name;
    const char* body; // after the declaration
    const char* problem;
};

// GoogleTest finds this through the namespace of its argument, so it must stay beside the type;
// otherwise a failure would print the struct's raw bytes.
void PrintTo(const Malformed& malformed, std::ostream* out) {
    *out << malformed.name;
}

// Which message a row expects follows the order of the tests in Character: ED A0 80 decodes to
// 0xD800 and fails as UTF-8, while EF BF BE is well-formed UTF-8 for 0xFFFE and fails as a
// character.
const Malformed MALFORMED[] = {
    {"WrongNesting", "<a><b></a></b>", "</a> closes <b>"},
    {"NotClosed", "<a><b/>", "<a> not closed"},
    {"TwoRoots", "<a/><b/>", "something after the root element"},
    {"AttributeTwice", "<a x=\"1\" x=\"2\"/>", "attribute x given twice"},
    {"UnquotedValue", "<a x=1/>", "not in quotes"},
    {"NoSpaceBetweenAttributes", "<a x=\"1\"y=\"2\"/>", "no space before an attribute"},
    {"LessThanInValue", "<a x=\"<\"/>", "a '<' in an attribute's value"},
    {"BareAmpersand", "<a>fish & chips</a>", "an '&' that starts no reference"},
    {"UnknownEntity", "<a>&nbsp;</a>", "an entity other than XML's five"},
    {"ReferenceToNul", "<a>&#0;</a>", "a reference to a character XML does not allow"},
    {"ReferenceNotANumber", "<a>&#x1G;</a>", "no number"},
    {"ControlCharacter", "<a>\x01</a>", "a character XML does not allow"},
    {"Latin1Byte", "<a>caf\xE9</a>", "bytes that are not UTF-8"},
    {"OverlongSlash", "<a>\xC0\xAF</a>", "bytes that are not UTF-8"},
    {"Surrogate", "<a>\xED\xA0\x80</a>", "bytes that are not UTF-8"},
    {"NotACharacter", "<a>\xEF\xBF\xBE</a>", "a character XML does not allow"},
    {"Comment", "<a><!-- no --></a>", "a comment"},
    {"CdataEnd", "<a>]]></a>", "']]>' in text"},
    {"EmptyName", "<>", "a name expected"},
};

class XmlReaderRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(XmlReaderRefuses, WhatIsNoXml) {
    XmlElement root;
    std::string problem;
    // The array must become a std::string first, as two character pointers cannot be added.
    EXPECT_FALSE(ReadXml(std::string(DECLARATION) + GetParam().body, root, problem));
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

// GoogleTest demands that the generated names be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Documents, XmlReaderRefuses, ::testing::ValuesIn(MALFORMED),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XmlReader, RefusesADocumentWithoutTheDeclaration) {
    XmlElement root;
    std::string problem;
    EXPECT_FALSE(ReadXml("<a/>", root, problem));
    EXPECT_NE(problem.find("no XML declaration"), std::string::npos) << problem;
}

TEST(XmlReader, ReadsElementsAttributesAndText) {
    XmlElement root;
    std::string problem;
    // &#49; and &#x32; stand for 49 and 3 * 16 + 2 = 50, the digits 1 and 2, so n reads 12 from
    // both bases.
    ASSERT_TRUE(ReadXml(std::string(DECLARATION) + "<suite name='a &amp; b' n=\"&#49;&#x32;\">\n"
                                                   "  <case id=\"1\"/>\n"
                                                   "  <case id=\"2\">x &lt; y&#10;\xC3\xA9</case>\n"
                                                   "</suite>\n",
                        root, problem))
        << problem;
    EXPECT_EQ(root.name, "suite");
    // ASSERT ends the test here, where going on would dereference null.
    ASSERT_NE(root.Attribute("name"), nullptr);
    EXPECT_EQ(*root.Attribute("name"), "a & b");
    EXPECT_EQ(*root.Attribute("n"), "12");
    EXPECT_EQ(root.Attribute("missing"), nullptr);
    const std::vector<const XmlElement*> cases = root.Children("case");
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(*cases[0]->Attribute("id"), "1");
    EXPECT_EQ(cases[1]->text, "x < y\n\xC3\xA9");
}

struct Escaped {
    const char* name;
    // A std::string, since one row holds a NUL byte, at which a plain C string would end.
    std::string text;
    std::string readBack; // what a reader gets from the escaped text
};

void PrintTo(const Escaped& escaped, std::ostream* out) {
    *out << escaped.name;
}

// The UTF-8 form of U+FFFD. It must be defined before ESCAPED, whose rows are built from it at
// start-up in order of definition.
const std::string REPLACED = "\xEF\xBF\xBD";

// Bad UTF-8 comes back as one replacement for each byte, ED A0 80 as three, but a well-formed
// character that XML bars as one for the whole. The control row's literal is split because \x
// takes in the hex digits after it: unsplit, \x01b would be one escape.
const Escaped ESCAPED[] = {
    {"Markup", "<a href=\"x\">&'</a>", "<a href=\"x\">&'</a>"},
    {"LineEndsAndTab", "one\ntwo\r\tthree", "one\ntwo\r\tthree"},
    {"AnyLanguage", "caf\xC3\xA9 \xE7\x90\x83 \xF0\x9F\x98\x80",
     "caf\xC3\xA9 \xE7\x90\x83 \xF0\x9F\x98\x80"},
    {"ControlCharacters",
     std::string("a\x01"
                 "b\x1F"
                 "c\x7F",
                 6) +
         std::string(1, '\0'),
     "a" + REPLACED + "b" + REPLACED + "c\x7F" + REPLACED},
    {"CodePageByte", "caf\xE9!", "caf" + REPLACED + "!"},
    {"CutSequence", "ab\xE7\x90", "ab" + REPLACED + REPLACED},
    {"Overlong", "\xC0\xAF", REPLACED + REPLACED},
    {"Surrogate", "\xED\xA0\x80", REPLACED + REPLACED + REPLACED},
    {"PastUnicode", "\xF4\x90\x80\x80", REPLACED + REPLACED + REPLACED + REPLACED},
    {"NotCharacters", "\xEF\xBF\xBE\xEF\xBF\xBF", REPLACED + REPLACED},
};

class XmlTextReadsBack : public ::testing::TestWithParam<Escaped> {};

// Written as a report writes text and attributes, read back by the strict reader.
TEST_P(XmlTextReadsBack, AsContentAndAsAttribute) {
    const Escaped& escaped = GetParam();
    // The same text goes to both places. Value folds raw line ends and tabs into spaces, so the
    // LineEndsAndTab row passes only if XmlText writes them as references in an attribute.
    const std::string document = std::string(DECLARATION) + "<r a=\"" +
                                 XmlText(escaped.text, XmlPlace::Attribute) + "\">" +
                                 XmlText(escaped.text, XmlPlace::Content) + "</r>";
    XmlElement root;
    std::string problem;
    ASSERT_TRUE(ReadXml(document, root, problem)) << problem;
    EXPECT_EQ(root.text, escaped.readBack);
    ASSERT_NE(root.Attribute("a"), nullptr);
    EXPECT_EQ(*root.Attribute("a"), escaped.readBack);
}

INSTANTIATE_TEST_SUITE_P(Texts, XmlTextReadsBack, ::testing::ValuesIn(ESCAPED),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
