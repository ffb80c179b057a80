// Folder texts between the state file and the file system.
#include "ui/logic/folder_text.h"

#include "korvel/cp1251.h"

namespace korvel::ui::logic {

std::string StoredFolderToPath(std::string_view stored) { return Cp1251ToUtf8(stored); }

std::optional<std::string> PathToStoredFolder(std::string_view path)
{
    std::optional<std::string> stored = Utf8ToCp1251Exactly(path);
    if (stored && stored->size() > kStoredFolderMaxBytes) return std::nullopt;
    return stored;
}

}  // namespace korvel::ui::logic
