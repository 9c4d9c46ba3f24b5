#pragma once
// A zip archive built in memory, entries deflated with zlib: the container an
// .xlsx file is.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

class ZipWriter {
public:
    // Deflates `data` and appends it under `name` (ASCII, "/"-separated).
    void add(std::string_view name, std::string_view data);

    // The archive: the entries, then the central directory. The writer is empty
    // afterwards.
    std::string finish();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc;
        std::uint32_t compressedSize;
        std::uint32_t size;
        std::uint32_t offset;
    };
    static void putSharedFields(std::string& out, const Entry& entry);

    std::string bytes_;
    std::vector<Entry> entries_;
};

} // namespace zorvi::ui
