/*
 * Turns names decorated by Microsoft's compiler back into C++ declarations for the reports.
 * ReadableName drives a Reader from left to right over the text: name or special code, enclosing
 * scopes, kind and calling convention, result type, then parameters. The Reader keeps its
 * position, a failure flag that stays set, and two tables for back references, so its parts must
 * be read in exactly the order they are written. What cannot be read falls back to the qualified
 * name if that much was understood, otherwise to the decorated name.
 */
#include "validate/MsvcNames.h"

#include <vector>

namespace {

const char* OperatorName(char code) {
    switch (code) {
    case '2':
        return "operator new";
    case '3':
        return "operator delete";
    case '4':
        return "operator=";
    case '5':
        return "operator>>";
    case '6':
        return "operator<<";
    case '7':
        return "operator!";
    case '8':
        return "operator==";
    case '9':
        return "operator!=";
    case 'A':
        return "operator[]";
    case 'C':
        return "operator->";
    case 'D':
        return "operator*";
    case 'E':
        return "operator++";
    case 'F':
        return "operator--";
    case 'G':
        return "operator-";
    case 'H':
        return "operator+";
    case 'I':
        return "operator&";
    case 'K':
        return "operator/";
    case 'M':
        return "operator<";
    case 'N':
        return "operator<=";
    case 'O':
        return "operator>";
    case 'P':
        return "operator>=";
    case 'R':
        return "operator()";
    case 'X':
        return "operator*=";
    case 'Y':
        return "operator+=";
    case 'Z':
        return "operator-=";
    default:
        return nullptr;
    }
}

// Types written as one letter. Null tells Type to go on to the compound codes; the letters mean
// other things elsewhere, as 'X' is void here but operator*= above.
const char* BasicType(char code) {
    switch (code) {
    case 'X':
        return "void";
    case 'C':
        return "signed char";
    case 'D':
        return "char";
    case 'E':
        return "unsigned char";
    case 'F':
        return "short";
    case 'G':
        return "unsigned short";
    case 'H':
        return "int";
    case 'I':
        return "unsigned int";
    case 'J':
        return "long";
    case 'K':
        return "unsigned long";
    case 'M':
        return "float";
    case 'N':
        return "double";
    case 'O':
        return "long double";
    default:
        return nullptr;
    }
}

// A cursor over one decorated name. Its methods consume what they read and report trouble through
// ok rather than by exceptions, so callers may read several parts and test once.
class Reader {
public:
    explicit Reader(const std::string& text) : text(text) {}

    // Once false it is never set again; the strings returned after that are not to be used.
    bool ok = true;

    char Next() {
        if (at >= text.size()) {
            ok = false;
            return '\0';
        }
        return text[at++];
    }
    // Gives '\0' at the end without clearing ok, unlike Next.
    char Peek() const { return at < text.size() ? text[at] : '\0'; }
    bool AtEnd() const { return at >= text.size(); }

    // A simple name up to its '@', or a back reference to one read before.
    std::string Name() {
        const char c = Peek();
        if (c >= '0' && c <= '9') {
            ++at;
            const std::size_t index = static_cast<std::size_t>(c - '0');
            // In "?Get@Foo@@QAEPAV1@XZ" the names are Get (0) and Foo (1), so the '1' in the
            // result type means Foo and the whole reads "Foo* Foo::Get()".
            if (index >= names.size()) {
                ok = false;
                return "";
            }
            return names[index];
        }
        if (c == '?') {
            ok = false; // template or nested special name
            return "";
        }
        const std::size_t end = text.find('@', at);
        if (end == std::string::npos || end == at) {
            ok = false;
            return "";
        }
        std::string name = text.substr(at, end - at);
        at = end + 1;
        // A back reference is one digit, so only the first ten names can be referred to.
        if (names.size() < 10) {
            names.push_back(name);
        }
        return name;
    }

    // Enclosing names up to the closing '@', innermost first, joined outermost first.
    std::string Scope() {
        std::vector<std::string> parts;
        // Each pass either moves on or clears ok, so a text without its closing '@' still ends the
        // loop.
        while (ok && Peek() != '@') {
            parts.push_back(Name());
        }
        Next();
        std::string joined;
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            joined += *part + "::";
        }
        return joined;
    }

    std::string QualifiedType() {
        // Read in a statement of its own: the name comes before its scope in the text, but after
        // it in the result.
        const std::string name = Name();
        return Scope() + name;
    }

    // Reads one type, calling itself for what a pointer, reference or qualifier applies to.
    std::string Type() {
        const char c = Next();
        if (const char* basic = BasicType(c)) {
            return basic;
        }
        switch (c) {
        case '_': {
            const char wide = Next();
            return wide == 'N'   ? "bool"
                   : wide == 'J' ? "__int64"
                   : wide == 'K' ? "unsigned __int64"
                   : wide == 'W' ? "wchar_t"
                                 : Fail();
        }
        case 'P':
        case 'Q':
        case 'A': {
            // The letter after the pointer code qualifies what is pointed to: "PBD" is P, B for
            // const, D for char, giving "const char*". 'Q' makes the pointer itself const, so
            // "QAD" is "char* const".
            const char cv = Next();
            const std::string pointee = Type();
            const std::string constant = cv == 'B' || cv == 'D' ? "const " : "";
            return constant + pointee + (c == 'A' ? "&" : "*") + (c == 'Q' ? " const" : "");
        }
        case 'U':
        case 'V':
            return QualifiedType();
        case 'W':
            // "W4Color@@" skips the '4' and gives "enum Color".
            Next(); // the enum's underlying size
            return "enum " + QualifiedType();
        case '?': {
            const char cv = Next();
            return (cv == 'B' || cv == 'D' ? "const " : "") + Type();
        }
        default:
            return Fail();
        }
    }

    // One parameter, remembered for later back references when longer than one letter.
    std::string Parameter() {
        const char c = Peek();
        if (c >= '0' && c <= '9') {
            ++at;
            const std::size_t index = static_cast<std::size_t>(c - '0');
            // Parameters have a table apart from the names. In "PAUHWND__@@0" the first parameter
            // is entry 0, so the '0' repeats "HWND__*".
            if (index >= parameters.size()) {
                return Fail();
            }
            return parameters[index];
        }
        const std::size_t start = at;
        std::string type = Type();
        // One-letter types take no place in the table; counting them would shift the later
        // references. In "HPADH0" the '0' means "char*", not "int".
        if (at - start > 1 && parameters.size() < 10) {
            parameters.push_back(type);
        }
        return type;
    }

    std::string Parameters() {
        // A lone 'X' stands for an empty list and has no closing '@'.
        if (Peek() == 'X') {
            ++at;
            return "()";
        }
        std::string list = "(";
        for (bool first = true; ok && Peek() != '@' && Peek() != 'Z'; first = false) {
            list += (first ? "" : ", ") + Parameter();
        }
        // A list closed by 'Z' instead of '@' takes variable arguments: "PBDZ" gives "(const
        // char*, ...)".
        if (Peek() == 'Z') {
            list += ", ...";
        }
        Next();
        return list + ")";
    }

    std::string Fail() {
        ok = false;
        return "";
    }

private:
    // A reference, so the decorated string must outlive the Reader.
    const std::string& text;
    std::size_t at = 0;
    std::vector<std::string> names;
    std::vector<std::string> parameters;
};

enum class Special { None, Constructor, Destructor, VirtualTable };

} // namespace

// Plain names, such as those of C functions, come back unchanged.
std::string ReadableName(const std::string& decorated) {
    if (decorated.size() < 2 || decorated[0] != '?') {
        return decorated;
    }
    Reader reader(decorated);
    reader.Next();
    Special special = Special::None;
    std::string name;
    if (reader.Peek() == '?') {
        reader.Next();
        const char code = reader.Next();
        if (code == '0') {
            special = Special::Constructor;
        } else if (code == '1') {
            special = Special::Destructor;
        } else if (code == '_' && reader.Peek() == '7') {
            reader.Next();
            special = Special::VirtualTable;
        } else if (const char* op = OperatorName(code)) {
            name = op;
        } else {
            return decorated;
        }
    } else {
        name = reader.Name();
    }
    std::string scope;
    std::string owner;
    if (special != Special::None) {
        owner = reader.Name();
        scope = reader.Scope() + owner + "::";
        name = special == Special::Constructor  ? owner
               : special == Special::Destructor ? "~" + owner
                                                : "`vftable'";
    } else {
        scope = reader.Scope();
    }
    // Before this point not even the qualified name is certain; after it, a failure costs only the
    // types.
    if (!reader.ok) {
        return decorated;
    }
    const std::string qualified = scope + name;
    if (special == Special::VirtualTable) {
        return qualified;
    }

    const char kind = reader.Next();
    if (kind == 'Y') {
        reader.Next(); // calling convention
    } else if (kind >= 'A' && kind <= 'V') {
        // Static members have no this, so the letter qualifying it is absent; skipping one
        // regardless would put every later read one place off.
        const bool isStatic =
            kind == 'C' || kind == 'D' || kind == 'K' || kind == 'L' || kind == 'S' || kind == 'T';
        if (!isStatic) {
            reader.Next(); // qualifiers of this
        }
        reader.Next(); // calling convention
    } else {
        return qualified; // data, or something this reader does not know
    }
    std::string result;
    if (reader.Peek() == '@') {
        reader.Next(); // constructors and destructors return nothing
    } else {
        result = reader.Type() + " ";
    }
    const std::string parameters = reader.Parameters();
    if (!reader.ok) {
        return qualified;
    }
    return result + qualified + parameters;
}

std::string DecoratedAndReadable(const std::string& decorated) {
    const std::string readable = ReadableName(decorated);
    // ReadableName returns its input when it can do nothing with it, and the brackets are then
    // left out.
    return readable == decorated ? decorated : decorated + " (" + readable + ")";
}

std::string DescribeImport(const PeImport& import) {
    // An ordinal of 0 or more means the function is imported by number and has no name to show.
    return import.ordinal >= 0 ? "ordinal " + std::to_string(import.ordinal)
                               : DecoratedAndReadable(import.name);
}
