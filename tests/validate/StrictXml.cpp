/*
 * Parses a whole XML document held in memory by recursive descent, in one forward pass. ReadXml
 * sets up a Reader, whose Document checks the declaration; then Element, Attributes and Content
 * call down the tree and fill the caller's XmlElement as they go. They share one cursor, at, which
 * a successful step leaves just past what it read, and one problem string. A refusal returns
 * false, which the callers pass straight up without rolling back, so a refused document can leave
 * its root partly filled.
 */
#include "StrictXml.h"

namespace {

// One Reader serves one document: problem is not cleared between calls, and text is a reference,
// so the document must outlive the Reader.
class Reader {
public:
    explicit Reader(const std::string& document) : text(document) {}

    bool Document(XmlElement& root) {
        const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        // The match is byte for byte, so single quotes or a byte order mark before the declaration
        // are refused. compare stops at the end of a shorter document, which then counts as
        // unequal.
        if (text.compare(0, declaration.size(), declaration) != 0) {
            return Refuse("no XML declaration of version 1.0 in UTF-8");
        }
        at = declaration.size();
        return Space() && Element(root) && Space() &&
               (at == text.size() || Refuse("something after the root element"));
    }

    std::string problem;

private:
    bool Refuse(const std::string& why) {
        // The first reason is the one kept. The constant false lets a caller write return
        // Refuse(...) or put it after a test and ||.
        if (problem.empty()) {
            problem = "at byte " + std::to_string(at) + ": " + why;
        }
        return false;
    }

    bool AtSpace() const {
        return at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r');
    }

    bool Space() {
        while (AtSpace()) {
            ++at;
        }
        return true;
    }

    static bool NameCharacter(char c, bool first) {
        // Bytes from 0x80 up count as letters, so a name in another script is taken without
        // decoding. The cast is needed where char is signed and such bytes are negative.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                            c == ':' || static_cast<unsigned char>(c) >= 0x80;
        return letter || (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
    }

    bool Name(std::string& name) {
        const std::size_t start = at;
        while (at < text.size() && NameCharacter(text[at], at == start)) {
            ++at;
        }
        name = text.substr(start, at - start);
        return !name.empty() || Refuse("a name expected");
    }

    static bool Allowed(unsigned point) {
        // Raw characters and numeric references are both held to these ranges, so &#0; fares no
        // better than a raw NUL byte.
        return point == 0x9 || point == 0xA || point == 0xD || (point >= 0x20 && point <= 0xD7FF) ||
               (point >= 0xE000 && point <= 0xFFFD) || (point >= 0x10000 && point <= 0x10FFFF);
    }

    static void AppendUtf8(std::string& out, unsigned point) {
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            // Shifts bind tighter than |. For &#xE9; the point 0xE9 gives 0xC0 | 3 = 0xC3, then
            // 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | point >> 6);
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xE0 | point >> 12);
            out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | point >> 18);
            out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
    }

    // One character of UTF-8 that XML allows, copied to out.
    bool Character(std::string& out) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        const unsigned lead = byte(at);
        // 0xC0 and 0xC1 could start nothing but overlong forms, and 0xF5 up would pass 0x10FFFF;
        // these and stray continuation bytes get length 0.
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || at + length > text.size()) {
            return Refuse("bytes that are not UTF-8");
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E7 90 83
        // goes 0x7, 0x1D0, 0x7403.
        unsigned point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            if ((byte(at + i) & 0xC0) != 0x80) {
                return Refuse("bytes that are not UTF-8");
            }
            point = point << 6 | (byte(at + i) & 0x3F);
        }
        const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // smallest is indexed by length and catches overlong forms: E0 80 AF decodes to 0x2F,
        // below 0x800. F4 90 80 80 gets past here as 0x110000 and is refused by Allowed.
        if (point < smallest[length] || (point >= 0xD800 && point < 0xE000)) {
            return Refuse("bytes that are not UTF-8");
        }
        if (!Allowed(point)) {
            return Refuse("a character XML does not allow");
        }
        out.append(text, at, length);
        at += length;
        return true;
    }

    bool Reference(std::string& out) {
        const std::size_t semicolon = text.find(';', at);
        // At most 11 characters may stand between '&' and ';', where &#x10FFFF; needs 8. The limit
        // keeps a distant ';' from being taken for the end of a bare '&'.
        if (semicolon == std::string::npos || semicolon - at > 12) {
            return Refuse("an '&' that starts no reference");
        }
        const std::string name = text.substr(at + 1, semicolon - at - 1);
        const std::pair<const char*, char> entities[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, character] : entities) {
            if (name == entity) {
                out += character;
                at = semicolon + 1;
                return true;
            }
        }
        const bool hex = name.size() > 2 && name[0] == '#' && name[1] == 'x';
        // A bare &#x; has no digit, so it counts as decimal and fails on the 'x' below; a capital
        // X fails the same way.
        const bool decimal = name.size() > 1 && name[0] == '#' && !hex;
        if (!hex && !decimal) {
            return Refuse("an entity other than XML's five");
        }
        unsigned long point = 0;
        for (std::size_t i = hex ? 2 : 1; i < name.size(); ++i) {
            const char c = name[i];
            const int digit = c >= '0' && c <= '9'          ? c - '0'
                              : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                            : -1;
            if (digit < 0) {
                return Refuse("a character reference that is no number");
            }
            point = point * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        if (point > 0x10FFFF || !Allowed(static_cast<unsigned>(point))) {
            return Refuse("a reference to a character XML does not allow");
        }
        AppendUtf8(out, static_cast<unsigned>(point));
        at = semicolon + 1;
        return true;
    }

    bool Value(std::string& value) {
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
            return Refuse("an attribute's value not in quotes");
        }
        const char quote = text[at++];
        while (at < text.size() && text[at] != quote) {
            if (text[at] == '<') {
                return Refuse("a '<' in an attribute's value");
            }
            // A reader folds a raw line end or tab in a value into a space.
            if (text[at] == '\n' || text[at] == '\r' || text[at] == '\t') {
                // Only a raw byte is folded: a line end written as &#10; goes through Reference
                // and is kept.
                value += ' ';
                ++at;
            } else if (!(text[at] == '&' ? Reference(value) : Character(value))) {
                return false;
            }
        }
        if (at >= text.size()) {
            return Refuse("an attribute's value not closed");
        }
        ++at;
        return true;
    }

    bool Attributes(XmlElement& element) {
        for (;;) {
            // Noted before Space moves the cursor, but needed only if an attribute follows: <a/>
            // passes, x="1"y="2" does not.
            const bool spaced = AtSpace();
            Space();
            if (at >= text.size()) {
                return Refuse("a tag not closed");
            }
            if (text[at] == '>' || text[at] == '/') {
                // The cursor stays on the '>' or '/', which Element relies on when it reads
                // text[at] without testing for the end.
                return true;
            }
            if (!spaced) {
                return Refuse("no space before an attribute");
            }
            std::string key, value;
            if (!Name(key)) {
                return false;
            }
            if (element.Attribute(key) != nullptr) {
                return Refuse("attribute " + key + " given twice");
            }
            Space();
            if (at >= text.size() || text[at] != '=') {
                return Refuse("an attribute without '='");
            }
            ++at;
            Space();
            if (!Value(value)) {
                return false;
            }
            element.attributes.emplace_back(key, value);
        }
    }

    // Expects a fresh element, since attributes, children and text are added to, not replaced.
    bool Element(XmlElement& element) {
        if (at >= text.size() || text[at] != '<') {
            return Refuse("an element expected");
        }
        ++at;
        if (!Name(element.name) || !Attributes(element)) {
            return false;
        }
        if (text[at] == '/') {
            if (at + 1 >= text.size() || text[at + 1] != '>') {
                return Refuse("a '/' not followed by '>'");
            }
            at += 2;
            return true;
        }
        ++at;
        return Content(element);
    }

    // Text before, between and after children runs together: <a>x<b/>y</a> gives a the text xy.
    bool Content(XmlElement& element) {
        while (at < text.size()) {
            const char c = text[at];
            if (c == '<' && text.compare(at, 2, "</") == 0) {
                at += 2;
                std::string closing;
                if (!Name(closing)) {
                    return false;
                }
                if (closing != element.name) {
                    return Refuse("</" + closing + "> closes <" + element.name + ">");
                }
                Space();
                if (at >= text.size() || text[at] != '>') {
                    return Refuse("an end tag not closed");
                }
                ++at;
                return true;
            }
            if (c == '<' && (text.compare(at, 2, "<!") == 0 || text.compare(at, 2, "<?") == 0)) {
                return Refuse("a comment, CDATA, DTD or processing instruction");
            }
            if (c == '<') {
                element.children.emplace_back();
                // The reference to the new child holds through the recursion, because deeper calls
                // add to the child's own vector and not to this one.
                if (!Element(element.children.back())) {
                    return false;
                }
            } else if (c == '>' && at >= 2 && text.compare(at - 2, 2, "]]") == 0) {
                return Refuse("']]>' in text");
            } else if (!(c == '&' ? Reference(element.text) : Character(element.text))) {
                return false;
            }
        }
        return Refuse("<" + element.name + "> not closed");
    }

    const std::string& text;
    std::size_t at = 0;
};

} // namespace

const std::string* XmlElement::Attribute(const std::string& key) const {
    for (const auto& [name, value] : attributes) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Looks at direct children only. The pointers lead into this element's vector, so they hold while
// the element lives and children is unchanged.
std::vector<const XmlElement*> XmlElement::Children(const std::string& childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children) {
        if (child.name == childName) {
            found.push_back(&child);
        }
    }
    return found;
}

bool ReadXml(const std::string& document, XmlElement& root, std::string& problem) {
    Reader reader(document);
    // Clears what an earlier read left, as the parser only adds. problem is overwritten too, and
    // is empty after a successful read.
    root = XmlElement();
    const bool read = reader.Document(root);
    problem = reader.problem;
    return read;
}
