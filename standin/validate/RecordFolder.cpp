/*
 * Writes and reads a record on disk: a JSON index of the module, the set and its classes, and for
 * each class a text file of its renders. Both writers build the whole text first and hand it to
 * one atomic write; both readers load the file whole, under a size limit, before parsing it. A
 * reader that fails gives its reason in problem and may leave its output partly filled.
 * WriteClassRenders and ReadClassRenders share a line format that neither checks by version, so a
 * change to one needs the matching change in the other.
 */
#include "validate/RecordFolder.h"

#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "standin/OutputFiles.h"
#include "standin/WholeFile.h"
#include "standin/WideText.h"
#include "standin/WindowsError.h"

namespace {

using Json = nlohmann::ordered_json;

// Far beyond a record of the set: a class's renders take a few megabytes at most.
constexpr long long LARGEST_RECORD_FILE = 256ll << 20;

// Two digits a byte with the leading zero kept, so 0x0a gives "0a" and BytesFromHex can cut the
// text into pairs again.
std::string HexBytes(const std::vector<unsigned char>& bytes) {
    std::string hex;
    char pair[3];
    for (const unsigned char byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

// The reverse of HexBytes: "0aff" gives the bytes 10 and 255, and an empty text gives no bytes. An
// odd length fails before bytes is cleared; a pair that is no number fails later, with the earlier
// bytes already stored.
bool BytesFromHex(const std::string& hex, std::vector<unsigned char>& bytes) {
    if (hex.size() % 2 != 0) {
        return false;
    }
    bytes.clear();
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        unsigned value = 0;
        if (std::sscanf(hex.substr(at, 2).c_str(), "%2x", &value) != 1) {
            return false;
        }
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

// On failure text stays as it was and problem gets the bare cause, which the callers wrap in a
// sentence of their own.
bool ReadRecordFile(const std::string& path, std::string& text, std::string& problem) {
    const WholeFile file = ReadWholeFile(path, LARGEST_RECORD_FILE);
    if (file.result != WholeFile::Result::Read) {
        problem = file.result == WholeFile::Result::TooLarge      ? "too large"
                  : file.result == WholeFile::Result::OutOfMemory ? "no memory to read it"
                                                                  : file.error;
        return false;
    }
    text = file.bytes;
    return true;
}

} // namespace

bool RemoveRecordIndex(const std::string& folder, std::string& problem) {
    const std::string path = folder + "\\" + RECORD_INDEX_NAME;
    // A folder without an index passes, since there is nothing to remove. A folder that does not
    // exist gives ERROR_PATH_NOT_FOUND instead, and fails.
    if (!DeleteFileW(WideFromUtf8(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        const DWORD error = GetLastError();
        problem = "cannot remove the old " + path + " (" + FileErrorText(error, path) + ")";
        return false;
    }
    return true;
}

bool WriteRecordIndex(const std::string& folder, const RecordIndex& index, std::string& problem) {
    Json json;
    json["format"] = RECORD_FORMAT;
    json["validator"] = index.validator;
    json["module"] = {
        {"path", index.module.path}, {"size", index.module.size}, {"sha256", index.module.sha256}};
    json["set"] = {{"name", index.set}, {"casesPerClass", index.casesPerClass}};
    json["classes"] = Json::array();
    for (const RecordedClass& recorded : index.classes) {
        // The name as text is for people; a JSON text cannot hold every byte a module's name
        // may have (a byte of the Windows code page, say), so its bytes are kept as well.
        const std::vector<unsigned char> nameBytes(recorded.name.begin(), recorded.name.end());
        json["classes"].push_back({{"index", recorded.index},
                                   {"name", recorded.name},
                                   {"nameBytes", HexBytes(nameBytes)},
                                   {"defaults", HexBytes(recorded.defaults)},
                                   {"file", recorded.file},
                                   {"cases", recorded.cases}});
    }
    // The replace handler puts a replacement character where a text is not valid UTF-8; the
    // library's default would throw. What a class name loses that way comes back from nameBytes.
    return WriteFileAtomically(folder + "\\" + RECORD_INDEX_NAME,
                               json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                               problem);
}

bool ReadRecordIndex(const std::string& folder, RecordIndex& index, std::string& problem) {
    std::string text;
    if (!ReadRecordFile(folder + "\\" + RECORD_INDEX_NAME, text, problem)) {
        problem =
            "holds no record: no " + std::string(RECORD_INDEX_NAME) + " to read (" + problem + ")";
        return false;
    }
    const Json json = Json::parse(text, nullptr, false);
    // With exceptions turned off, malformed JSON arrives as a discarded value. The test for an
    // object has to come before value(), which throws on any other type.
    if (json.is_discarded() || !json.is_object() || json.value("format", "") != RECORD_FORMAT) {
        problem = "holds no record: its " + std::string(RECORD_INDEX_NAME) + " is not one of \"" +
                  RECORD_FORMAT + "\"";
        return false;
    }
    // at() throws on a missing field and get() on one of the wrong type, so one catch serves for
    // all of them. The fields go straight into index, which holds part of a record after a
    // failure.
    try {
        index.validator = json.at("validator").get<std::string>();
        const Json& module = json.at("module");
        index.module.path = module.at("path").get<std::string>();
        index.module.size = module.at("size").get<long long>();
        index.module.sha256 = module.at("sha256").get<std::string>();
        index.module.read = true;
        index.set = json.at("set").at("name").get<std::string>();
        index.casesPerClass = json.at("set").at("casesPerClass").get<int>();
        index.classes.clear();
        for (const Json& entry : json.at("classes")) {
            RecordedClass recorded;
            recorded.index = entry.at("index").get<int>();
            recorded.name = entry.at("name").get<std::string>();
            // The bytes are optional: without them the name stays as the text gave it, and with
            // them they replace it.
            if (entry.contains("nameBytes")) {
                std::vector<unsigned char> nameBytes;
                if (!BytesFromHex(entry.at("nameBytes").get<std::string>(), nameBytes)) {
                    throw std::invalid_argument("nameBytes");
                }
                recorded.name.assign(nameBytes.begin(), nameBytes.end());
            }
            recorded.file = entry.at("file").get<std::string>();
            recorded.cases = entry.at("cases").get<int>();
            if (!BytesFromHex(entry.at("defaults").get<std::string>(), recorded.defaults)) {
                throw std::invalid_argument("defaults");
            }
            index.classes.push_back(recorded);
        }
    } catch (const std::exception&) {
        problem = "holds no record: its " + std::string(RECORD_INDEX_NAME) + " lacks a field";
        return false;
    }
    return true;
}

// A case is a header line and then as many call and pixel lines as it announces. A first case with
// 1 call and 2 changed pixels that returned 1 starts with "case 0 returned 1 calls 1 pixels 2",
// followed by one call line and two pixel lines. Color channels are in hex, counts and positions
// in decimal.
bool WriteClassRenders(const std::string& path, const std::vector<KeptRender>& renders,
                       std::string& problem) {
    std::string text;
    char line[128];
    for (std::size_t at = 0; at < renders.size(); ++at) {
        const KeptRender& kept = renders[at];
        std::snprintf(line, sizeof line, "case %u returned %d calls %u pixels %u\n",
                      static_cast<unsigned>(at), kept.returned,
                      static_cast<unsigned>(kept.calls.size()),
                      static_cast<unsigned>(kept.changed.size()));
        text += line;
        for (const KeptCall& call : kept.calls) {
            // The reader splits at whitespace, so call.pixels has to be one unbroken word that is
            // not empty.
            std::snprintf(line, sizeof line, "call %d %d %d %d %s\n", call.x, call.y, call.count,
                          call.result, call.pixels.c_str());
            text += line;
        }
        for (const ChangedPixel& pixel : kept.changed) {
            std::snprintf(line, sizeof line, "pixel %u %04x %04x %04x %04x\n", pixel.offset,
                          pixel.color.r, pixel.color.g, pixel.color.b, pixel.color.a);
            text += line;
        }
    }
    return WriteFileAtomically(path, text, problem);
}

// Reads word by word, so a line break counts as any other whitespace. Success means that renders
// holds exactly the given number of cases, which lets a caller index it up to that number.
bool ReadClassRenders(const std::string& path, int cases, std::vector<KeptRender>& renders,
                      std::string& problem) {
    std::string text;
    if (!ReadRecordFile(path, text, problem)) {
        problem = "cannot read " + path + " (" + problem + ")";
        return false;
    }
    std::istringstream lines(text);
    renders.clear();
    std::string word;
    int number = 0;
    while (lines >> word) {
        KeptRender kept;
        std::string returned, calls, pixels;
        std::size_t callCount = 0, pixelCount = 0;
        bool read = word == "case" && lines >> number >> returned >> kept.returned >> calls >>
                                          callCount >> pixels >> pixelCount;
        // Cases have to be numbered 0, 1, 2 and so on, so a lost or repeated one is caught here.
        read = read && number == static_cast<int>(renders.size());
        // The loop ends at the first line that does not read, so a count larger than the file can
        // supply stops at the end of the text.
        for (std::size_t i = 0; read && i < callCount; ++i) {
            KeptCall call;
            read = lines >> word >> call.x >> call.y >> call.count >> call.result >> call.pixels &&
                   word == "call";
            kept.calls.push_back(call);
        }
        for (std::size_t i = 0; read && i < pixelCount; ++i) {
            ChangedPixel pixel = {};
            unsigned channels[4] = {};
            read = lines >> word >> pixel.offset >> std::hex >> channels[0] >> channels[1] >>
                       channels[2] >> channels[3] &&
                   word == "pixel";
            // std::hex stays set on the stream. Without this reset the next pixel's offset 16
            // would read as 22, and the numbers of the next case would be taken as hex too.
            lines >> std::dec;
            pixel.color = {static_cast<WORD>(channels[0]), static_cast<WORD>(channels[1]),
                           static_cast<WORD>(channels[2]), static_cast<WORD>(channels[3])};
            kept.changed.push_back(pixel);
        }
        if (!read) {
            problem =
                path + " does not read as a record, at case " + std::to_string(renders.size());
            return false;
        }
        renders.push_back(kept);
    }
    // A file cut off between two cases parses without an error; only the count shows that some are
    // missing.
    if (static_cast<int>(renders.size()) != cases) {
        problem = path + " holds " + std::to_string(renders.size()) + " cases, not " +
                  std::to_string(cases);
        return false;
    }
    return true;
}
