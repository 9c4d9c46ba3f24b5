#include "host/files.hpp"

#include <QByteArray>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zorvi::host {
namespace {

constexpr const char* parent_step_refused = "非法路径（含 ..）";

[[noreturn]] void fail(const std::string& message) {
    throw FileError(message);
}

[[noreturn]] void fail_os(int code) {
    fail(std::system_category().message(code) + " (os error " + std::to_string(code) + ")");
}

void check_path(std::string_view path) {
    if (has_parent_step(path)) fail(parent_step_refused);
}

// Offset of the first byte that breaks UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF), or npos.
std::size_t invalid_utf8_at(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80; // bounds of the second byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead == 0xE0) {
            length = 3;
            low = 0xA0;
        } else if (lead == 0xED) {
            length = 3;
            high = 0x9F;
        } else if (lead >= 0xE1 && lead <= 0xEF) {
            length = 3;
        } else if (lead == 0xF0) {
            length = 4;
            low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = 4;
        } else if (lead == 0xF4) {
            length = 4;
            high = 0x8F;
        } else {
            return i;
        }
        if (text.size() - i < length || byte(i + 1) < low || byte(i + 1) > high) return i;
        for (std::size_t k = 2; k < length; ++k) {
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard alphabet with canonical padding: no white space, no missing or extra "=",
// and the unused low bits of the last character zero, so every byte string has
// exactly one accepted text.
std::string decode_base64(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=' && base64_value(text[i]) < 0) {
            fail("invalid base64 character at offset " + std::to_string(i));
        }
    }
    if (text.size() % 4 != 0) {
        fail("invalid base64 length " + std::to_string(text.size()) + ": not a multiple of 4");
    }
    const std::size_t data_end = std::min(text.find('='), text.size());
    if (text.size() - data_end > 2 || text.find_first_not_of('=', data_end) != text.npos) {
        fail("invalid base64 padding at offset " + std::to_string(data_end));
    }
    std::string bytes;
    bytes.reserve(data_end / 4 * 3 + 2);
    std::uint32_t pending = 0; // at most 12 bits waiting to form a byte
    int bits = 0;
    for (std::size_t i = 0; i < data_end; ++i) {
        pending = ((pending << 6) | static_cast<std::uint32_t>(base64_value(text[i]))) & 0xFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((pending >> bits) & 0xFF));
        }
    }
    if ((pending & ((1u << bits) - 1)) != 0) {
        fail("invalid base64 last character at offset " + std::to_string(data_end - 1) +
             ": its unused bits are not zero");
    }
    return bytes;
}

// Owns a file descriptor: closed on every way out, exceptions included.
class Fd {
public:
    explicit Fd(int fd)
        : fd_(fd) {}
    Fd(Fd&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }

    int get() const { return fd_; }

    // Some file systems (network, quotas) report a failed write only here.
    void close() {
        if (::close(std::exchange(fd_, -1)) != 0) fail_os(errno);
    }

private:
    int fd_;
};

Fd open_or_fail(const std::string& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail_os(errno);
    return Fd(fd);
}

std::string read_all(const Fd& fd) {
    std::string bytes;
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return bytes;
        } else if (errno != EINTR) {
            fail_os(errno);
        }
    }
}

void write_all(const Fd& fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd.get(), bytes.data(), bytes.size());
        if (count >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            fail_os(errno);
        }
    }
}

void write_in_place(const std::string& target, std::string_view bytes) {
    Fd fd = open_or_fail(target, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    write_all(fd, bytes);
    fd.close();
}

// The folder part of `target` with its trailing slash, or "" for a bare name.
std::string folder_prefix(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
}

// A new, hidden file beside `target`, created with `mode` less the umask (0666 gives
// what a plain create gives), or -1 with errno set when the folder takes none.
int create_temp_beside(const std::string& target, mode_t mode, std::string& temp_path) {
    const std::string folder = folder_prefix(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp_path = folder + ".zorvi-save-" +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 16).toStdString();
        const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || (errno != EEXIST && errno != EINTR)) return fd;
    }
    return -1;
}

// Makes the rename itself survive a power loss. Not every file system can; the new
// content is already in place either way.
void sync_folder(const std::string& target) {
    const std::string folder = folder_prefix(target);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `bytes` to a new file beside `target`, flushes it and renames it over the
// target: until the rename the old file is untouched, after it the new one is complete.
// `existing` is the target's current state, whose permissions and owner carry over.
// Returns false, having changed nothing, when the folder takes no new file but an
// existing target could still be written in place.
bool replace_whole(const std::string& target, std::string_view bytes, const struct stat* existing) {
    std::string temp_path;
    // A private mode until the old one is restored, so no one else reads the new bytes
    // in the meantime.
    const int raw = create_temp_beside(target, existing != nullptr ? 0600 : 0666, temp_path);
    if (raw < 0) {
        if (existing != nullptr) return false;
        fail_os(errno);
    }
    Fd temp(raw);
    try {
        write_all(temp, bytes);
        if (existing != nullptr) {
            if (::fchmod(temp.get(), existing->st_mode & 07777) != 0) fail_os(errno);
            // Only a privileged process may give the file back to another owner.
            [[maybe_unused]] const int owner_kept =
                ::fchown(temp.get(), existing->st_uid, existing->st_gid);
        }
        if (::fsync(temp.get()) != 0) fail_os(errno);
        temp.close();
        if (::rename(temp_path.c_str(), target.c_str()) != 0) fail_os(errno);
    } catch (...) {
        ::unlink(temp_path.c_str());
        throw;
    }
    sync_folder(target);
    return true;
}

void write_bytes(const std::string& path, std::string_view bytes) {
    std::string target = path;
    struct stat info {};
    // Writing through a link updates the file it points to and keeps the link; a
    // dangling link is written through as well, creating its target.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) return write_in_place(path, bytes);
        target = resolved;
        std::free(resolved);
    }
    if (::stat(target.c_str(), &info) != 0) {
        // With a trailing slash the target can only be a folder, which the plain
        // create reports correctly.
        if (target.ends_with('/')) return write_in_place(target, bytes);
        replace_whole(target, bytes, nullptr);
        return;
    }
    // A pipe or device must stay what it is, and a file with further names must change
    // under all of them: both are written in place. A folder fails in the open.
    if (!S_ISREG(info.st_mode) || info.st_nlink > 1) return write_in_place(target, bytes);
    // Whatever refuses a plain write of the file (its permissions, a read-only mount, a
    // running executable) refuses this open too, with the same error.
    open_or_fail(target, O_WRONLY).close();
    if (!replace_whole(target, bytes, &info)) write_in_place(target, bytes);
}

template <class Action> CommandResult answer(Action action) {
    try {
        return CommandResult::success(action());
    } catch (const FileError& error) {
        return CommandResult::failure(error.what());
    }
}

} // namespace

bool has_parent_step(std::string_view path) {
    const std::filesystem::path parsed(std::u8string(path.begin(), path.end()));
    return std::any_of(parsed.begin(), parsed.end(),
                       [](const std::filesystem::path& part) { return part == ".."; });
}

std::string read_file(std::string_view path) {
    check_path(path);
    std::string text = read_all(open_or_fail(std::string(path), O_RDONLY));
    const std::size_t bad = invalid_utf8_at(text);
    if (bad != std::string::npos) {
        fail("file is not valid UTF-8: bad byte sequence at offset " + std::to_string(bad));
    }
    return text;
}

void write_file(std::string_view path, std::string_view contents) {
    check_path(path);
    write_bytes(std::string(path), contents);
}

void write_file_base64(std::string_view path, std::string_view b64) {
    check_path(path);
    write_bytes(std::string(path), decode_base64(b64));
}

void register_file_commands(CommandTable& table) {
    table.add_sync("read_file", [](const Arguments& args) {
        const std::string path = args.string("path");
        return answer([&] { return Json(read_file(path)); });
    });
    table.add_sync("write_file", [](const Arguments& args) {
        const std::string path = args.string("path");
        const std::string contents = args.string("contents");
        return answer([&] {
            write_file(path, contents);
            return Json();
        });
    });
    table.add_sync("write_file_base64", [](const Arguments& args) {
        const std::string path = args.string("path");
        const std::string b64 = args.string("b64");
        return answer([&] {
            write_file_base64(path, b64);
            return Json();
        });
    });
}

} // namespace zorvi::host
