// Small questions about the file system.
#include "platform/files.h"

#include <sys/stat.h>

namespace korvel::platform {

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace korvel::platform
