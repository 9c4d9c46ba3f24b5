/*
 * Wraps POSIX file calls so that the failures they report surface as SystemError with the system's
 * text and number.
 */
#include "host/update/system_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace zorvi::host::update {

std::string system_text(int code) {
    return std::system_category().message(code) + " (os error " + std::to_string(code) + ")";
}

OutputFile::OutputFile(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
    if (fd_ < 0) throw SystemError(system_text(errno));
}

// Ignores a failing close, as a destructor should not throw; callers who need that error call
// close() first.
OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw SystemError(system_text(errno));
        }
        // The system may take fewer bytes than offered, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OutputFile::close() {
    const int fd = fd_;
    // Cleared before closing, so that the destructor cannot close the number again, even if this
    // call throws.
    fd_ = -1;
    // On Linux the descriptor is released even when close is interrupted, so EINTR counts as
    // closed and is not retried.
    if (::close(fd) != 0 && errno != EINTR) throw SystemError(system_text(errno));
}

void create_folders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw SystemError(system_text(error.value()));
}

} // namespace zorvi::host::update
