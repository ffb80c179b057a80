// File names as the dialogs treat them: the name part without its extension
// that a picker starts with, the extension a chosen name gets, and the check
// every picker applies before it closes. Paths are file-system (UTF-8) paths.
#pragma once

#include <string>
#include <string_view>

namespace korvel::ui::logic {

// The name part of `path` (after the last '/').
std::string NamePart(std::string_view path);
// The folder of `path` (before the last '/'; "/" for a file in the root).
std::string FolderPart(std::string_view path);

// The name part with its extension (from the last '.') removed where it
// first occurs in the name: the text a picker offers as the file name.
std::string NameWithoutExtension(std::string_view path);

// `path` with the extension of its name part (from its last '.') replaced
// by "." + `extension`; a name without one just gets it.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

// `path` + `suffix` unless its name part already contains `suffix` somewhere.
std::string AppendUnlessContained(std::string_view path, std::string_view suffix);

// A path a picker may close on: absolute, with a folder, a name and an
// extension (a bare "." is one); the name (without extension) holds none of / : * . ? < > | "
// and does not end with a blank; the whole path can be spelt in code page
// 1251 within a stored path field.
bool IsValidFileName(std::string_view path);

// Where a file picker starts: the folder of the stored file when it exists,
// else `defaultFolder`; the stored name without its extension.
struct PickerStart {
    std::string Folder;
    std::string Name;
};
PickerStart PickerStartOf(const std::string& storedPath, const std::string& defaultFolder);

// Gives the owner the right to write an existing file (what clearing a
// read-only attribute means here); a failure is ignored.
void MakeOwnerWritable(const std::string& path);

}  // namespace korvel::ui::logic
