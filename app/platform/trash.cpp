// Moving files into the freedesktop.org trash.
#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/regular_file.h"

namespace korvel::platform {
namespace {

namespace fs = std::filesystem;

// The Path value of a ".trashinfo": every byte outside the unreserved
// characters and "/" percent-encoded.
std::string EncodedPath(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '_' || byte == '.' || byte == '~' || byte == '/';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

std::string InfoText(const std::string& path, std::time_t deletedAt)
{
    std::tm local{};
    localtime_r(&deletedAt, &local);
    char date[64];
    std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return "[Trash Info]\nPath=" + EncodedPath(path) + "\nDeletionDate=" + date + "\n";
}

// Creates `file` exclusively with `text`; false when it exists or cannot be written.
bool CreateExclusive(const std::string& file, const std::string& text)
{
    const int handle = OpenRegularFile(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (handle < 0) return false;
    const bool written = ::write(handle, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(handle);
    if (!written) ::unlink(file.c_str());
    return written;
}

// A trash folder with its "files" and "info" folders, made (mode 0700)
// where missing; false when it is not a real folder of this user.
bool PrepareTrash(const std::string& trash)
{
    for (const std::string& folder : {trash, trash + "/files", trash + "/info"}) {
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
        struct stat status {};
        if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
            return false;
    }
    return true;
}

// Moves `path` into `trash`: reserves a free name by its info record, then
// renames the file; errno of the rename when it fails.
bool MoveInto(const std::string& trash, const std::string& path, std::time_t deletedAt, int& renameError)
{
    renameError = 0;
    if (!PrepareTrash(trash)) return false;
    const std::string name = fs::path(path).filename().string();
    const std::string text = InfoText(path, deletedAt);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string entry = attempt == 1 ? name : name + "." + std::to_string(attempt);
        const std::string info = trash + "/info/" + entry + ".trashinfo";
        if (!CreateExclusive(info, text)) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (::rename(path.c_str(), (trash + "/files/" + entry).c_str()) == 0) return true;
        renameError = errno;
        ::unlink(info.c_str());
        return false;
    }
    return false;
}

// The top folder of the mount that holds `path`'s folder.
std::string MountTop(const std::string& path)
{
    fs::path folder = fs::absolute(path).parent_path();
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return {};
    const dev_t device = status.st_dev;
    while (folder.has_parent_path() && folder != folder.parent_path()) {
        struct stat parent {};
        if (::stat(folder.parent_path().c_str(), &parent) != 0 || parent.st_dev != device) break;
        folder = folder.parent_path();
    }
    return folder.string();
}

}  // namespace

std::optional<std::string> HomeTrashFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/Trash";
    return std::nullopt;
}

bool MoveToTrash(const std::string& path, std::time_t deletedAt)
{
    const std::string absolute = fs::absolute(path).lexically_normal().string();
    int renameError = 0;
    if (const auto home = HomeTrashFolder()) {
        std::error_code ignored;
        fs::create_directories(fs::path(*home).parent_path(), ignored);  // a new user's data folder
        if (MoveInto(*home, absolute, deletedAt, renameError)) return true;
        if (renameError != EXDEV) return false;
    }
    const std::string top = MountTop(absolute);
    if (top.empty()) return false;
    const std::string trash = (top == "/" ? std::string() : top) + "/.Trash-" + std::to_string(::geteuid());
    return MoveInto(trash, absolute, deletedAt, renameError);
}

}  // namespace korvel::platform
