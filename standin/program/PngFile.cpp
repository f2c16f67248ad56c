/*
 * Encodes rows of 8-bit RGB as a PNG file while they are produced. WritePng gets a row from its
 * callback, stores its difference from the row above, and hands that to ImageData, which deflates
 * it into a buffer and writes the buffer as an IDAT chunk whenever it fills. The signature and
 * IHDR must come before the first row and IEND after the last, and Commit comes only when all of
 * them are written.
 */
#include "program/PngFile.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "standin/OutputFiles.h"

namespace {

// The size of the output buffer, 262144 bytes, and so the most data one IDAT chunk carries.
constexpr std::size_t COMPRESSED_CHUNK = 1 << 18;
// Frames are mostly smooth: a quick level keeps nearly all of the best one's gain.
constexpr int COMPRESSION_LEVEL = 3;
// PNG's number for the filter that subtracts the byte above.
constexpr unsigned char FILTER_UP = 2;

// PNG stores its numbers with the highest byte first: 640 becomes 00 00 02 80.
void PutBigEndian(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

// Writes length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data, so it starts at head + 4. The type must have four letters.
bool WriteChunk(PartialFile& file, const char* type, const unsigned char* data, std::size_t size,
                std::string& problem) {
    unsigned char head[8];
    PutBigEndian(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    // zlib takes a null buffer as a request for the starting value.
    if (size > 0) {
        crc = crc32(crc, data, static_cast<uInt>(size));
    }
    unsigned char tail[4];
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    return file.Write(head, sizeof head, problem) &&
           (size == 0 || file.Write(data, size, problem)) && file.Write(tail, sizeof tail, problem);
}

// The deflate stream of the filtered rows, cut into IDAT chunks as it fills them.
class ImageData {
public:
    ImageData(PartialFile& file, const std::string& path)
        : file(file), path(path), chunk(COMPRESSED_CHUNK) {
        // A constructor has no result to give, so a failure is kept in started and reported by the
        // first Add. The output buffer must be set before deflate runs.
        started = deflateInit(&stream, COMPRESSION_LEVEL) == Z_OK;
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
    }
    ~ImageData() {
        if (started) {
            deflateEnd(&stream);
        }
    }
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    // Takes in all the bytes before it returns true, so the caller may reuse its buffer. With
    // Z_FINISH it goes on until the stream has ended.
    bool Add(unsigned char* bytes, std::size_t size, int flush, std::string& problem) {
        if (!started) {
            problem = path + ": cannot compress the picture: out of memory";
            return false;
        }
        stream.next_in = bytes;
        stream.avail_in = static_cast<uInt>(size);
        for (;;) {
            const int result = deflate(&stream, flush);
            // Z_BUF_ERROR is let through: it only means that no progress was possible, as when a
            // full buffer was just emptied and no input or output is left.
            if (result == Z_STREAM_ERROR) {
                problem = path + ": cannot compress the picture";
                return false;
            }
            // A full buffer may leave output waiting inside zlib even when the input is used up,
            // so the loop must call deflate again before it may return.
            const bool full = stream.avail_out == 0;
            if (full || result == Z_STREAM_END) {
                const std::size_t used = chunk.size() - stream.avail_out;
                if (!WriteChunk(file, "IDAT", chunk.data(), used, problem)) {
                    return false;
                }
                stream.next_out = chunk.data();
                stream.avail_out = static_cast<uInt>(chunk.size());
            }
            if (result == Z_STREAM_END || (!full && stream.avail_in == 0 && flush == Z_NO_FLUSH)) {
                return true;
            }
        }
    }

private:
    PartialFile& file;
    // A reference, like file: both must outlive this object.
    const std::string& path;
    std::vector<unsigned char> chunk;
    // Zeroed, because deflateInit reads the allocator fields and takes null ones as a request for
    // zlib's own.
    z_stream stream{};
    bool started = false;
};

} // namespace

bool WritePng(const std::string& path, int width, int height, const PngRows& rows,
              std::string& problem) {
    if (width < 1 || height < 1) {
        problem = path + ": cannot encode a picture of " + std::to_string(width) + " x " +
                  std::to_string(height);
        return false;
    }
    PartialFile file;
    if (!file.Open(path, problem)) {
        return false;
    }
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The last three bytes stay 0: deflate, the standard filter set and no interlacing.
    unsigned char header[13] = {};
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    if (!file.Write(SIGNATURE, sizeof SIGNATURE, problem) ||
        !WriteChunk(file, "IHDR", header, sizeof header, problem)) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // PNG takes the row above the first one as zeros, so the first row is stored unchanged.
    std::vector<unsigned char> previous(rowBytes, 0);
    std::vector<unsigned char> current(rowBytes);
    // One byte more than a row, for the filter number in front.
    std::vector<unsigned char> filtered(rowBytes + 1);
    ImageData data(file, path);
    for (int y = 0; y < height; ++y) {
        if (!rows(y, current.data())) {
            // An empty problem tells the caller that its own callback stopped the picture, not an
            // error.
            problem.clear();
            return false;
        }
        filtered[0] = FILTER_UP;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Wraps modulo 256: 10 below 250 is stored as 16, and the reader gets 250 + 16 = 266,
            // which is 10 again.
            filtered[i + 1] = static_cast<unsigned char>(current[i] - previous[i]);
        }
        // Only the last row ends the stream, which also writes out the partly filled buffer.
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        if (!data.Add(filtered.data(), filtered.size(), flush, problem)) {
            return false;
        }
        // Keeps this row for the next difference without copying; the callback then overwrites the
        // older one.
        previous.swap(current);
    }
    return WriteChunk(file, "IEND", nullptr, 0, problem) && file.Commit(problem);
}

// A count above the picture's height is cut to it, and 0 fails the size check in the other
// WritePng.
bool WritePng(const std::string& path, const Image8& image, std::string& problem, int rows) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    return WritePng(
        path, image.width, rows < 0 ? image.height : std::min(rows, image.height),
        [&](int row, unsigned char* rgb) {
            std::memcpy(rgb, image.rgb.data() + rowBytes * static_cast<std::size_t>(row), rowBytes);
            return true;
        },
        problem);
}
