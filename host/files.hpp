#pragma once
// Reading and writing the files the interface names: projects, images, workbooks.

#include "host/command_table.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvi::host {

// A refused or failed file command; what() is the command's failure value. Faults the
// system reports read like "No such file or directory (os error 2)".
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when a component of `path`, split by the platform's path rules, is `..`. Names
// that merely contain dots ("a..b", ".hidden") and `.` steps are fine.
bool has_parent_step(std::string_view path);

// The whole file, which must be valid UTF-8. No size limit.
std::string read_file(std::string_view path);

// Creates or replaces the file with `contents`; parent folders are not created. The new
// bytes go to a temporary file in the same folder that is then renamed over the target,
// so an interrupted save leaves the previous file whole.
void write_file(std::string_view path, std::string_view contents);

// As write_file, with the bytes given as standard, padded base64; a text that is not
// strictly that writes nothing.
void write_file_base64(std::string_view path, std::string_view b64);

// `read_file` (path), `write_file` (path, contents), `write_file_base64` (path, b64).
void register_file_commands(CommandTable& table);

} // namespace zorvi::host
