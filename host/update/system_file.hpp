#pragma once
// A file written straight to its path, with the system's own words for every
// failure ("Permission denied (os error 13)").

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvi::host::update {

class SystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's description of `code` and " (os error N)".
std::string system_text(int code);

class OutputFile {
public:
    // Creates or truncates `path` (mode 0666 before the process mask).
    explicit OutputFile(const std::filesystem::path& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of `bytes`, again after an interrupting signal.
    void write(std::string_view bytes);
    void close();

private:
    int fd_ = -1;
};

// Creates `folder` with its parents.
void create_folders(const std::filesystem::path& folder);

} // namespace zorvi::host::update
