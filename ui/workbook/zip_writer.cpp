#include "ui/workbook/zip_writer.hpp"

#include <limits>
#include <stdexcept>
#include <utility>
#include <zlib.h>

namespace zorvi::ui {
namespace {

// Without zip64 every size and offset must fit 32 bits; a workbook of the
// largest result stays far below.
std::uint32_t checked32(std::size_t value) {
    if (value > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("zip archive larger than 4 GiB");
    return static_cast<std::uint32_t>(value);
}

void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFFu));
    out.push_back(static_cast<char>((value >> 8) & 0xFFu));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFFu);
    put16(out, value >> 16);
}

// Raw deflate stream (no zlib header), as zip method 8 stores it.
std::string deflateRaw(std::string_view data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string out(deflateBound(&stream, checked32(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = checked32(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = checked32(out.size());
    const int status = deflate(&stream, Z_FINISH);
    const auto written = stream.total_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
    out.resize(written);
    return out;
}

// 1980-01-01 00:00, the earliest DOS date: a fixed stamp keeps the bytes of a
// workbook the same for the same result.
constexpr std::uint32_t kDosTime = 0;
constexpr std::uint32_t kDosDate = (0u << 9) | (1u << 5) | 1u;
constexpr std::uint32_t kVersion = 20; // 2.0: deflate
constexpr std::uint32_t kDeflated = 8;

} // namespace

void ZipWriter::add(std::string_view name, std::string_view data) {
    const std::string packed = deflateRaw(data);
    Entry entry{std::string(name),
                static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0),
                                                 reinterpret_cast<const Bytef*>(data.data()),
                                                 checked32(data.size()))),
                checked32(packed.size()), checked32(data.size()), checked32(bytes_.size())};
    put32(bytes_, 0x04034b50u);
    put16(bytes_, kVersion);
    put16(bytes_, 0); // flags
    putSharedFields(bytes_, entry);
    put16(bytes_, 0); // extra field length
    bytes_ += entry.name;
    bytes_ += packed;
    entries_.push_back(std::move(entry));
}

// The fields a local header and its central-directory record have in common.
void ZipWriter::putSharedFields(std::string& out, const Entry& entry) {
    put16(out, kDeflated);
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, entry.crc);
    put32(out, entry.compressedSize);
    put32(out, entry.size);
    put16(out, checked32(entry.name.size()));
}

std::string ZipWriter::finish() {
    const std::uint32_t directoryOffset = checked32(bytes_.size());
    for (const Entry& entry : entries_) {
        put32(bytes_, 0x02014b50u);
        put16(bytes_, kVersion); // made by
        put16(bytes_, kVersion); // needed
        put16(bytes_, 0);
        putSharedFields(bytes_, entry);
        put16(bytes_, 0); // extra
        put16(bytes_, 0); // comment
        put16(bytes_, 0); // disk
        put16(bytes_, 0); // internal attributes
        put32(bytes_, 0); // external attributes
        put32(bytes_, entry.offset);
        bytes_ += entry.name;
    }
    const std::uint32_t directorySize = checked32(bytes_.size()) - directoryOffset;
    if (entries_.size() > 0xFFFFu) throw std::length_error("too many zip entries");
    const auto count = static_cast<std::uint32_t>(entries_.size());
    put32(bytes_, 0x06054b50u);
    put16(bytes_, 0); // this disk
    put16(bytes_, 0); // directory's disk
    put16(bytes_, count);
    put16(bytes_, count);
    put32(bytes_, directorySize);
    put32(bytes_, directoryOffset);
    put16(bytes_, 0); // comment length
    entries_.clear();
    return std::exchange(bytes_, {});
}

} // namespace zorvi::ui
