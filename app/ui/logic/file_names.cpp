// File names of the dialogs.
#include "ui/logic/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ui/logic/folder_text.h"

namespace korvel::ui::logic {
namespace {

// Index just past the last '/', or 0 when there is none; for "/a/b.txt" that is 3.
std::size_t NameStart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Position of the extension's '.' within `path`, or npos when the name part has none.
std::size_t ExtensionStart(std::string_view path)
{
    // A '.' that lies before NameStart belongs to a folder, so it is not an extension: in
    // "/i.x/file" the dot at 2 is before the name start 5, which gives npos.
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos || dot < NameStart(path) ? std::string_view::npos : dot;
}

}  // namespace

std::string NamePart(std::string_view path) { return std::string(path.substr(NameStart(path))); }

// Examples: "/a/b" gives "/a", "/f.txt" gives "/" (the slash at 0 is kept as the root), and
// "f.txt" gives "" because it has no slash.
std::string FolderPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

// The extension is found in the name alone, then erased where it first occurs, which is not always
// at the end: "a.b.b" has the extension ".b" at 3, but find locates ".b" at 1, so the result is
// "a.b".
std::string NameWithoutExtension(std::string_view path)
{
    std::string name = NamePart(path);
    const std::size_t dot = ExtensionStart(name);
    if (dot == std::string::npos) return name;
    const std::string extension = name.substr(dot);
    name.erase(name.find(extension), extension.size());
    return name;
}

std::string ReplaceExtension(std::string_view path, std::string_view extension)
{
    // When there is no extension, npos is clamped to the path's length so the whole path is kept:
    // "/r/rep" gives "/r/rep.pdf", and "/r/rep.txt" gives the same result.
    std::string result(path.substr(0, std::min(ExtensionStart(path), path.size())));
    return result + "." + std::string(extension);
}

// Example with ".rtf": "/x/head" becomes "/x/head.rtf", while "/x/a.rtf.bak" is left as it is
// because its name already holds ".rtf".
std::string AppendUnlessContained(std::string_view path, std::string_view suffix)
{
    std::string result(path);
    // Dots in the folders ("/home/i.petrov/") say nothing of the file's extension.
    if (path.substr(NameStart(path)).find(suffix) == std::string_view::npos) result += suffix;
    return result;
}

bool IsValidFileName(std::string_view path)
{
    // The stored text of a folder and of a file follow the same rule.
    if (path.empty() || path.front() != '/' || !PathToStoredFolder(path)) return false;
    // The checks run in order: an absolute path that can be stored, then an extension that does
    // not start the name (".rtf" alone fails), then the stem rules.
    const std::string name = NamePart(path);
    const std::size_t dot = ExtensionStart(name);
    // A bare "." counts as an extension.
    if (dot == std::string::npos || dot == 0) return false;
    const std::string_view stem = std::string_view(name).substr(0, dot);
    // The forbidden set includes '.', so the extension must be the only dot in the name: "a.b.rtf"
    // has the stem "a.b" and is rejected.
    if (stem.find_first_of("/:*.?<>|\"") != std::string_view::npos) return false;
    // The stem cannot be empty here, because the dot is above 0, so back() has a character to
    // read.
    return stem.back() != ' ';
}

PickerStart PickerStartOf(const std::string& storedPath, const std::string& defaultFolder)
{
    // The name always comes from the stored path, even when the folder falls back to the default.
    PickerStart start{defaultFolder, NameWithoutExtension(storedPath)};
    const std::string folder = FolderPart(storedPath);
    std::error_code error;
    // The error_code overload reports a missing or unreadable folder as false rather than
    // throwing, so such a folder simply leaves the default in place.
    if (!storedPath.empty() && !folder.empty() && std::filesystem::is_directory(folder, error)) start.Folder = folder;
    return start;
}

void MakeOwnerWritable(const std::string& path)
{
    std::error_code error;
    // perm_options::add sets only the owner-write bit and keeps the file's other bits; a failure
    // stays in the unused error_code.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, error);
}

}  // namespace korvel::ui::logic
