// The lock that the owner of exchange mappings holds for as long as they
// may exist: a lock file named by the owner handle (the number that ends
// the mapping names) in a private folder of the lock folder. A run that is
// killed leaves its mappings behind and its lock free, and the clean-up at a
// later start knows an ended run by that alone: the number is no proof, as
// a process of another pid namespace (a container sharing /dev/shm) may have
// it while no process here does. Such a process may share the lock folder
// too: the lock then also keeps the second run of a number from the first
// one's names (memory_worker.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::core {

// "<lock folder>/korvelgas-owners-<user id>"; empty for an empty lock folder.
std::string OwnerLockFolder(const std::string& lockFolder);

// The name of the lock of `owner` in that folder (the lock file is this name
// followed by ".lock").
std::string OwnerLockName(std::uint32_t owner);

// The owner whose lock file `fileName` is, its number written as a process
// id is; nullopt for any other name.
std::optional<std::uint32_t> LockFileOwner(std::string_view fileName);

}  // namespace korvel::core
