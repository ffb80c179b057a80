/*
 * Converts paths between host code page 1251 text and UTF-8, and tests paths through the
 * error_code overloads, so file-system errors read as false.
 */
#include "runs/frame/path_text.h"

#include <filesystem>
#include <system_error>

#include "korvel/cp1251.h"

namespace korvel::runs {

std::string LocalPath(std::string_view hostText) { return Cp1251ToUtf8(hostText); }

std::string HostText(std::string_view localPath) { return Utf8ToCp1251(localPath); }

bool FileExists(const std::string& localPath)
{
    std::error_code error;
    return !localPath.empty() && std::filesystem::is_regular_file(localPath, error);
}

bool PathExists(const std::string& localPath)
{
    std::error_code error;
    return !localPath.empty() && std::filesystem::exists(localPath, error);
}

}  // namespace korvel::runs
