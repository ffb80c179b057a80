// Creating the work folders; the path of a chromatogram's method file.
#include "core/hostfiles/work_folders.h"

#include <sys/stat.h>

#include "core/constants.h"
#include "korvel/cp1251.h"

namespace korvel::core {
namespace {

// The program's own work folders and the prefix of their instrument subfolders.
struct WorkFolder {
    const char* dir;
    const char* prefix;  // null: no subfolders
};
constexpr WorkFolder kWorkFolders[] = {
    {DirReports, "Report"}, {DirJournals, "Journal"}, {DirArchives, "Archive"}, {DirPrint, nullptr}, {DirData, "Data"}};

void MakeFolder(const std::string& path)
{
    ::mkdir(path.c_str(), 0755);  // an existing folder or one that cannot be made: nothing to do
}

}  // namespace

std::string InstrumentFolder(const std::string& programDir, const char* dir, const char* prefix, int number)
{
    return programDir + dir + "/" + prefix + std::to_string(number);
}

void CreateWorkDirectories(const std::string& programDir, int instrumentCount)
{
    for (const WorkFolder& folder : kWorkFolders) MakeFolder(programDir + folder.dir);
    for (int n = 1; n <= instrumentCount; ++n)
        for (const WorkFolder& folder : kWorkFolders)
            if (folder.prefix != nullptr) MakeFolder(InstrumentFolder(programDir, folder.dir, folder.prefix, n));
}

std::string_view StoredFileName(std::string_view path)
{
    const auto separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::optional<std::string> MethodFileFor(const std::string& programDir, int instrumentIndex,
                                         std::string_view methodName)
{
    const std::string_view name = StoredFileName(methodName);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return InstrumentFolder(programDir, DirMethods, "Method", instrumentIndex + 1) + "/" + Cp1251ToUtf8(name);
}

}  // namespace korvel::core
