#pragma once

#include <string>
#include <vector>

// A strict reader of the XML that report writers emit: the declaration
// <?xml version="1.0" encoding="UTF-8"?>, then one element with attributes, text and elements
// inside. Anything else is refused with the place and the reason: a comment, a processing
// instruction, CDATA or a DTD (no report writes them), a tag closed in the wrong order, a name
// that is not one, an attribute unquoted or given twice, a '<' or '&' not part of markup, an
// entity other than XML's five, a character reference to a character XML cannot hold, bytes
// that are not UTF-8, or a character XML 1.0 does not allow.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes; // in document order, unescaped
    std::vector<XmlElement> children;
    std::string text; // all the text directly inside, unescaped, with line ends as written

    // The attribute's value; null when it has none of that name.
    const std::string* Attribute(const std::string& key) const;
    // The children of that name, in order.
    std::vector<const XmlElement*> Children(const std::string& childName) const;
};

bool ReadXml(const std::string& document, XmlElement& root, std::string& problem);
