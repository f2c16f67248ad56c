/*
 * Takes the bytes of a dialog template apart in one forward pass. ReadDialogTemplate reads the
 * header, then the font if the style announces one, then as many controls as the header counts,
 * all through a TemplateReader that keeps the current position. The fields have no offsets of
 * their own, since texts vary in length, so the order of the reads is the format itself. The first
 * read that fails ends the pass and leaves the result partly filled.
 */
#include "DialogTemplate.h"

#include <cstring>

namespace {

class TemplateReader {
public:
    TemplateReader(const void* bytes, std::size_t size)
        : bytes(static_cast<const unsigned char*>(bytes)), size(size) {}

    bool Word(std::uint16_t& word) { return Take(&word, 2); }
    bool Dword(DWORD& dword) { return Take(&dword, 4); }
    // Goes through a signed 16-bit value so that negative coordinates survive: 0xFFFF becomes -1,
    // not 65535.
    bool Short(int& value) {
        std::int16_t word;
        if (!Take(&word, 2)) {
            return false;
        }
        value = word;
        return true;
    }

    // Texts are zero-terminated 16-bit characters; ours are plain ASCII.
    bool Text(std::string& text) {
        text.clear();
        std::uint16_t c;
        while (Word(c)) {
            if (c == 0) {
                return true;
            }
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return false;
    }

    bool NameOrNumber(NameOrOrdinal& name) {
        std::uint16_t first;
        if (!Word(first)) {
            return false;
        }
        if (first == 0xFFFF) {
            std::uint16_t ordinal;
            if (!Word(ordinal)) {
                return false;
            }
            name = Ordinal(ordinal);
            return true;
        }
        // Also resets the ordinal to -1, in case name held a number before. A first word of 0 is
        // the whole empty text, its terminator included.
        name = Named("");
        if (first == 0) {
            return true;
        }
        // The first character is already consumed, and Text clears its argument, so the remainder
        // is read into a string of its own and appended.
        name.text += static_cast<char>(first);
        std::string rest;
        if (!Text(rest)) {
            return false;
        }
        name.text += rest;
        return true;
    }

    // Rounds up to a multiple of 4 counted from the start of the template: 22 becomes 24, and 24
    // stays.
    void AlignToDword() { at = (at + 3) & ~std::size_t{3}; }
    bool Skip(std::size_t count) {
        if (count > size - at) {
            return false;
        }
        at += count;
        return true;
    }

private:
    // Copies with memcpy because the source bytes need not be aligned for the type read. A failed
    // call changes neither out nor the position.
    bool Take(void* out, std::size_t count) {
        if (count > size - at) {
            return false;
        }
        std::memcpy(out, bytes + at, count);
        at += count;
        return true;
    }

    const unsigned char* bytes;
    std::size_t size;
    std::size_t at = 0;
};

} // namespace

bool ReadDialogTemplate(const void* bytes, std::size_t size, DialogTemplate& dialog) {
    TemplateReader reader(bytes, size);
    std::uint16_t count;
    if (!reader.Dword(dialog.style) || !reader.Dword(dialog.extendedStyle) || !reader.Word(count) ||
        !reader.Short(dialog.x) || !reader.Short(dialog.y) || !reader.Short(dialog.width) ||
        !reader.Short(dialog.height) || !reader.NameOrNumber(dialog.menu) ||
        !reader.NameOrNumber(dialog.windowClass) || !reader.Text(dialog.caption)) {
        return false;
    }
    // Point size and typeface are present only with this style bit; reading them without it would
    // take the first control's bytes for a font.
    if ((dialog.style & DS_SETFONT) != 0) {
        if (!reader.Short(dialog.pointSize) || !reader.Text(dialog.typeface)) {
            return false;
        }
    }
    dialog.controls.clear();
    for (int i = 0; i < count; ++i) {
        // Each control starts on a 4-byte boundary, while the texts before it end on any 2-byte
        // one.
        reader.AlignToDword();
        ControlTemplate control;
        std::uint16_t id;
        std::uint16_t extra;
        if (!reader.Dword(control.style) || !reader.Dword(control.extendedStyle) ||
            !reader.Short(control.x) || !reader.Short(control.y) || !reader.Short(control.width) ||
            !reader.Short(control.height) || !reader.Word(id) ||
            !reader.NameOrNumber(control.windowClass) || !reader.NameOrNumber(control.text) ||
            !reader.Word(extra) || !reader.Skip(extra)) {
            return false;
        }
        // The id is sign-extended, so 0xFFFF compares equal to -1, the usual id of static texts.
        control.id = static_cast<std::int16_t>(id);
        control.extraBytes = extra;
        dialog.controls.push_back(control);
    }
    return true;
}
