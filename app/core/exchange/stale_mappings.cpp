// Removing the exchange mappings of runs that no longer run.
#include "core/exchange/stale_mappings.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/exchange/memory_worker.h"
#include "core/exchange/owner_lock.h"
#include "platform/files.h"
#include "platform/shared_memory.h"

namespace korvel::core {
namespace {

// The kinds this program creates; the others are the other programs' own.
constexpr TMMFFileType kCreatedKinds[] = {mmf_CONFIG, mmf_PRINTER_DATA, mmf_PROTOCOL};

}  // namespace

void RemoveMappingsOfEndedRuns(const std::string& lockFolder)
{
    const std::string folder = OwnerLockFolder(lockFolder);
    if (folder.empty() || !platform::IsPrivateFolder(folder)) return;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::optional<std::uint32_t> owner = LockFileOwner(entry->path().filename().native());
        if (!owner) continue;
        platform::NamedLock lock(OwnerLockName(*owner), folder);
        if (lock.Acquire(std::chrono::milliseconds(0)) != platform::LockState::Held) continue;  // it still runs
        for (const TMMFFileType kind : kCreatedKinds) platform::RemoveSharedMemoryName(MappingName(kind, *owner));
        lock.ReleaseAndRemove();
    }
}

}  // namespace korvel::core
