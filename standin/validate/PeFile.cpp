/*
 * Reads a 32-bit PE file from disk, without loading it, into its sections, exports and imports.
 * ReadPeFile takes the headers through Bytes, which checks each read against the file's length,
 * then fills the section list that Image needs to turn addresses of the loaded image into file
 * offsets. ReadExports and ReadImports walk their tables through Image. The file's contents are
 * kept in PeFile, so that ReadImageWord can read further words later; the other lookups use only
 * the lists already collected.
 */
#include "validate/PeFile.h"

#include <cstring>

#include "standin/WholeFile.h"

namespace {

// A file larger than this is no plug-in module.
constexpr long long LARGEST_FILE = 256ll << 20;
// More than this many entries in one table means the table is garbage.
constexpr std::uint32_t LARGEST_TABLE = 1u << 16;

// Each read is checked against the end of the data and fails by returning false, leaving the
// caller's variable as it was.
class Bytes {
public:
    // Bytes, not the string they were read into: GCC 12 at -O2 takes a word copied out of a
    // short string's own storage for an uninitialised read, and warnings fail the build.
    explicit Bytes(const std::vector<unsigned char>& data) : data(data) {}

    bool Has(std::uint64_t offset, std::uint64_t length) const {
        // Subtracts rather than adds, so that a huge length cannot wrap round. With 100 bytes,
        // offset 96 and length 8, it compares 8 with 4 and refuses.
        return offset <= data.size() && length <= data.size() - offset;
    }
    template <class Word> bool Read(std::uint64_t offset, Word& word) const {
        if (!Has(offset, sizeof word)) {
            return false;
        }
        // Copied, since a word in the file need not be aligned for its type.
        std::memcpy(&word, data.data() + offset, sizeof word);
        return true;
    }
    // A zero-terminated text wholly inside the file.
    bool Text(std::uint64_t offset, std::string& text) const {
        if (offset >= data.size()) {
            return false;
        }
        const unsigned char* start = data.data() + offset;
        // The search is limited to the bytes left in the file, so a text without its zero is
        // refused instead of running on.
        const void* end = std::memchr(start, 0, data.size() - offset);
        if (end == nullptr) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(start),
                    static_cast<const unsigned char*>(end) - start);
        return true;
    }

private:
    // Refers to the caller's vector, which must outlive this object.
    const std::vector<unsigned char>& data;
};

// Reads by address in the loaded image (RVA). It refers to the PeFile's contents and sections, so
// the PeFile must outlive it and the sections must be filled before it is read from.
class Image {
public:
    explicit Image(const PeFile& file) : bytes(file.contents), sections(file.sections) {}

    // The file offset of an address of the loaded image; false outside every section's data.
    bool Offset(std::uint32_t rva, std::uint64_t& offset) const {
        for (const PeSection& section : sections) {
            const std::uint64_t start = section.virtualAddress;
            // For a section at 0x1000 with 0x200 bytes at file offset 0x400, address 0x1010 gives
            // 0x410 and 0x1200 is outside. Only the first byte is matched to a section; Bytes then
            // checks the whole read against the end of the file.
            if (rva >= start && rva - start < section.rawSize) {
                offset = std::uint64_t{section.rawOffset} + (rva - start);
                return true;
            }
        }
        return false;
    }
    template <class Word> bool Read(std::uint32_t rva, Word& word) const {
        std::uint64_t offset = 0;
        return Offset(rva, offset) && bytes.Read(offset, word);
    }
    bool Text(std::uint32_t rva, std::string& text) const {
        std::uint64_t offset = 0;
        return Offset(rva, offset) && bytes.Text(offset, text);
    }

private:
    const Bytes bytes;
    const std::vector<PeSection>& sections;
};

// Collects the addresses by index, and beside them the names with the index each one refers to. On
// failure, file keeps what was read so far.
bool ReadExports(const Image& image, std::uint32_t directory, PeFile& file, std::string& problem) {
    std::uint32_t base = 0, functions = 0, names = 0, addressTable = 0, nameTable = 0;
    std::uint32_t indexTable = 0;
    if (!image.Read(directory + 16, base) || !image.Read(directory + 20, functions) ||
        !image.Read(directory + 24, names) || !image.Read(directory + 28, addressTable) ||
        !image.Read(directory + 32, nameTable) || !image.Read(directory + 36, indexTable)) {
        problem = "the export directory lies outside the file";
        return false;
    }
    // Checked before the loops, so that a damaged count cannot make them collect entries without a
    // sensible limit.
    if (functions > LARGEST_TABLE || names > LARGEST_TABLE) {
        problem = "the export directory claims " + std::to_string(functions) + " functions";
        return false;
    }
    file.ordinalBase = base;
    file.functionCount = functions;
    for (std::uint32_t i = 0; i < functions; ++i) {
        std::uint32_t address = 0;
        if (!image.Read(addressTable + 4 * i, address)) {
            problem = "export " + std::to_string(base + i) + " lies outside the file";
            return false;
        }
        // Zero entries are kept too, because the position carries the ordinal: with base 5, index
        // 2 is ordinal 7.
        file.exportAddresses.push_back(address);
    }
    for (std::uint32_t i = 0; i < names; ++i) {
        std::uint32_t nameAddress = 0;
        std::uint16_t index = 0;
        std::string name;
        if (!image.Read(nameTable + 4 * i, nameAddress) || !image.Text(nameAddress, name) ||
            !image.Read(indexTable + 2 * i, index)) {
            problem = "export name " + std::to_string(i) + " lies outside the file";
            return false;
        }
        file.exportNames.push_back(name);
        // An index into exportAddresses, without the ordinal base. It is stored unchecked, so
        // users of it compare it with the size of that list.
        file.exportNameIndexes.push_back(index);
    }
    return true;
}

// Walks the 20-byte entries, one for each library, and within each the list of its functions.
// Neither list states its length: both end at a zero entry, and LARGEST_TABLE stops one that never
// does.
bool ReadImports(const Image& image, std::uint32_t directory, PeFile& file, std::string& problem) {
    for (std::uint32_t entry = 0;; ++entry) {
        if (entry == LARGEST_TABLE) {
            problem = "the import directory has no end";
            return false;
        }
        const std::uint32_t at = directory + 20 * entry;
        std::uint32_t lookup = 0, nameAddress = 0, thunks = 0;
        if (!image.Read(at, lookup) || !image.Read(at + 12, nameAddress) ||
            !image.Read(at + 16, thunks)) {
            problem = "the import directory lies outside the file";
            return false;
        }
        // The entry that closes the directory; the other two fields of an entry are not looked at.
        if (lookup == 0 && nameAddress == 0 && thunks == 0) {
            return true;
        }
        std::string library;
        if (!image.Text(nameAddress, library)) {
            problem = "an imported library's name lies outside the file";
            return false;
        }
        // The lookup table may be absent; in the file, the address table then holds the same
        // entries.
        const std::uint32_t table = lookup != 0 ? lookup : thunks;
        for (std::uint32_t i = 0;; ++i) {
            std::uint32_t thunk = 0;
            if (i == LARGEST_TABLE || !image.Read(table + 4 * i, thunk)) {
                problem = "the imports from " + library + " lie outside the file";
                return false;
            }
            if (thunk == 0) {
                break;
            }
            // The slot is always counted from the address table, even when the names come from the
            // lookup table, because that is where the loader writes the function's address: with
            // thunks 0x3000, entry 2 has slot 0x3008.
            PeImport import;
            import.library = library;
            import.slot = thunks + 4 * i;
            // The top bit marks an import by number: 0x80000010 is ordinal 16. Otherwise the value
            // is the address of a two-byte hint followed by the name, hence the + 2.
            if (thunk & 0x80000000u) {
                import.ordinal = static_cast<int>(thunk & 0xFFFF);
            } else if (!image.Text(thunk + 2, import.name)) {
                problem = "an import's name from " + library + " lies outside the file";
                return false;
            }
            file.imports.push_back(import);
        }
    }
}

} // namespace

// Expects a fresh PeFile, since sections, exports and imports are appended to its lists. True also
// comes back for a file that is not PE32, with only the contents, machine, characteristics and
// optionalMagic filled in, so callers must look at optionalMagic before using the rest.
bool ReadPeFile(const std::string& path, PeFile& file, std::string& problem) {
    WholeFile whole = ReadWholeFile(path, LARGEST_FILE);
    switch (whole.result) {
    case WholeFile::Result::Read:
        break;
    case WholeFile::Result::NotOpened:
        problem = "cannot open it (" + whole.error + ")";
        return false;
    case WholeFile::Result::NotRead:
        problem = "cannot read it (" + whole.error + ")";
        return false;
    case WholeFile::Result::TooLarge:
        problem = "larger than " + std::to_string(LARGEST_FILE >> 20) + " MB";
        return false;
    case WholeFile::Result::OutOfMemory:
        problem = "out of memory reading it";
        return false;
    }
    file.contents.assign(whole.bytes.begin(), whole.bytes.end());
    const Bytes bytes(file.contents);

    std::uint16_t mz = 0;
    std::uint32_t peAt = 0, signature = 0;
    // 0x5A4D is "MZ" read as a little-endian word; the word at 0x3C tells where the PE header
    // starts.
    if (!bytes.Read(0, mz) || mz != 0x5A4D || !bytes.Read(0x3C, peAt)) {
        problem = "no MZ header";
        return false;
    }
    if (!bytes.Read(peAt, signature) || signature != 0x00004550) {
        problem = "no PE signature";
        return false;
    }
    const std::uint64_t header = std::uint64_t{peAt} + 4;
    std::uint16_t sectionCount = 0, optionalSize = 0;
    if (!bytes.Read(header, file.machine) || !bytes.Read(header + 2, sectionCount) ||
        !bytes.Read(header + 16, optionalSize) || !bytes.Read(header + 18, file.characteristics)) {
        problem = "the file header is cut short";
        return false;
    }
    const std::uint64_t optional = header + 20;
    if (!bytes.Read(optional, file.optionalMagic)) {
        problem = "the optional header is cut short";
        return false;
    }
    // The offsets below hold for PE32 alone; PE32+ lays out its optional header differently.
    if (file.optionalMagic != 0x10B) {
        return true; // not PE32: the caller reports what it is
    }
    // The addresses stay 0 when the file has no such directory, and the matching table is then not
    // read.
    std::uint32_t directoryCount = 0, exportRva = 0, importRva = 0;
    if (optionalSize < 96 || !bytes.Read(optional + 28, file.imageBase) ||
        !bytes.Read(optional + 92, directoryCount)) {
        problem = "the optional header is cut short";
        return false;
    }
    // Directories are eight bytes each, address then size, starting at 96: exports are the first,
    // imports the second at 104.
    if (directoryCount > 0 && !bytes.Read(optional + 96, exportRva)) {
        problem = "the data directories are cut short";
        return false;
    }
    if (directoryCount > 1 && !bytes.Read(optional + 104, importRva)) {
        problem = "the data directories are cut short";
        return false;
    }
    // Found by the size the file states, since the optional header varies with its number of
    // directories.
    const std::uint64_t sectionTable = optional + optionalSize;
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t at = sectionTable + 40u * i;
        PeSection section = {};
        if (!bytes.Read(at + 8, section.virtualSize) ||
            !bytes.Read(at + 12, section.virtualAddress) || !bytes.Read(at + 16, section.rawSize) ||
            !bytes.Read(at + 20, section.rawOffset)) {
            problem = "the section table is cut short";
            return false;
        }
        // Data in the file is padded to its alignment. With a virtual size of 0x1A4 and a raw size
        // of 0x200, only 0x1A4 bytes count as the section's, so addresses in the padding are not
        // resolved.
        if (section.virtualSize != 0 && section.virtualSize < section.rawSize) {
            section.rawSize = section.virtualSize;
        }
        file.sections.push_back(section);
    }
    const Image image(file);
    if (exportRva != 0 && !ReadExports(image, exportRva, file, problem)) {
        return false;
    }
    if (importRva != 0 && !ReadImports(image, importRva, file, problem)) {
        return false;
    }
    return true;
}

// Finds the address at which file exports what import asks for, or 0 when it does not. The
// library's name is not compared, so the caller must pass the file that belongs to the import.
std::uint32_t ExportAddress(const PeFile& file, const PeImport& import) {
    // One past the last entry means not found; an ordinal below the base or an unknown name leaves
    // it so. With base 5, ordinal 7 gives index 2.
    std::size_t index = file.exportAddresses.size();
    if (import.ordinal >= 0) {
        const auto ordinal = static_cast<std::uint32_t>(import.ordinal);
        if (ordinal >= file.ordinalBase) {
            index = ordinal - file.ordinalBase;
        }
    } else {
        for (std::size_t i = 0; i < file.exportNames.size(); ++i) {
            if (file.exportNames[i] == import.name) {
                index = file.exportNameIndexes[i];
                break;
            }
        }
    }
    return index < file.exportAddresses.size() ? file.exportAddresses[index] : 0;
}

// Several names may share one address, so all of them are returned, in the order of the name
// table; the list is empty for a function exported by ordinal alone.
std::vector<std::string> NamesExportedAt(const PeFile& file, std::uint32_t address) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < file.exportNames.size(); ++i) {
        const std::uint16_t index = file.exportNameIndexes[i];
        if (index < file.exportAddresses.size() && file.exportAddresses[index] == address) {
            names.push_back(file.exportNames[i]);
        }
    }
    return names;
}

// The address is relative to the image base, and word keeps its value when the read fails.
bool ReadImageWord(const PeFile& file, std::uint32_t address, std::uint32_t& word) {
    return Image(file).Read(address, word);
}
