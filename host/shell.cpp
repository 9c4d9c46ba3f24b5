#include "host/shell.hpp"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <array>
#include <filesystem>

namespace zorvi::host {
namespace {

constexpr const char* unsupported_link = "不支持的链接类型";
constexpr const char* unsupported_installer = "不支持的安装包类型";
constexpr const char* installer_missing = "安装包不存在";

bool is_supported_link(const QString& link) {
    // Exact case: other schemes could run or open local things.
    return link.startsWith(QLatin1String("http://")) ||
           link.startsWith(QLatin1String("https://")) || link.startsWith(QLatin1String("mailto:"));
}

// The part of the file name after its last dot; a name that only starts with a dot
// (".dmg") has none.
std::string extension_of(std::string_view path) {
    const std::filesystem::path parsed(std::u8string(path.begin(), path.end()));
    const std::u8string dotted = parsed.extension().u8string();
    return dotted.empty() ? std::string() : std::string(dotted.begin() + 1, dotted.end());
}

bool is_installer_extension(std::string extension) {
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    static constexpr std::array<std::string_view, 4> installers = {"dmg", "pkg", "exe", "msi"};
    return std::find(installers.begin(), installers.end(), extension) != installers.end();
}

template <class Action> CommandResult answer(Action action) {
    try {
        action();
        return CommandResult::success(nullptr);
    } catch (const ShellError& error) {
        return CommandResult::failure(error.what());
    }
}

} // namespace

Launch desktop_launch(const QString& target) {
#if defined(Q_OS_MACOS)
    return {QStringLiteral("open"), {target}};
#elif defined(Q_OS_WIN)
    // The shell's own open action, reached without a command interpreter.
    return {QStringLiteral("rundll32"), {QStringLiteral("url.dll,FileProtocolHandler"), target}};
#else
    return {QStringLiteral("xdg-open"), {target}};
#endif
}

std::optional<std::string> start_detached(const Launch& launch) {
    QProcess process;
    process.setProgram(launch.program);
    process.setArguments(launch.arguments);
    if (process.startDetached()) return std::nullopt;
    return process.errorString().toStdString();
}

void open_url(std::string_view url, const Starter& start) {
    const QString link =
        QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())).trimmed();
    if (!is_supported_link(link)) throw ShellError(unsupported_link);
    // Callers open the link another way when this fails, so it is not reported.
    start(desktop_launch(link));
}

void open_installer(std::string_view path, const Starter& start) {
    if (!is_installer_extension(extension_of(path))) throw ShellError(unsupported_installer);
    const QString file = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    if (!QFileInfo(file).isFile()) throw ShellError(installer_missing);
    // An absolute path cannot be taken for one of the opener's options ("-x.dmg").
    const QString target = QDir::isRelativePath(file) ? QDir::currentPath() + u'/' + file : file;
    if (const std::optional<std::string> error = start(desktop_launch(target))) {
        throw ShellError(*error);
    }
}

void register_shell_commands(CommandTable& table, Starter start) {
    table.add_sync("open_url", [start](const Arguments& args) {
        const std::string url = args.string("url");
        return answer([&] { open_url(url, start); });
    });
    table.add_sync("open_installer", [start](const Arguments& args) {
        const std::string path = args.string("path");
        return answer([&] { open_installer(path, start); });
    });
}

} // namespace zorvi::host
