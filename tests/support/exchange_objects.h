// The shared-memory objects a run of the program makes for its exchange
// with the print program, named by its process number, and their removal
// after a test has killed the run: a test leaves nothing in /dev/shm. Also
// which object a name in /dev/shm means, to tell a kept object from one
// made anew.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace korvel::test {

inline const char* const kRunObjects[] = {"KorvelConfigFile", "KorvelPrinterData", "KorvelProtocolFile"};

// /dev/shm's name of a run's object of kind `object`.
inline std::filesystem::path RunObjectPath(const char* object, pid_t process)
{
    return std::filesystem::path("/dev/shm") / (object + std::to_string(process));
}

// The identity (inode) of the object `name` in /dev/shm; 0 when there is none.
inline ino_t SharedObjectIdentity(const std::string& name)
{
    struct stat status {};
    return ::stat(("/dev/shm/" + name).c_str(), &status) == 0 ? status.st_ino : 0;
}

inline void RemoveRunObjectsOf(pid_t process)
{
    std::error_code ignored;
    for (const char* object : kRunObjects) std::filesystem::remove(RunObjectPath(object, process), ignored);
}

}  // namespace korvel::test
