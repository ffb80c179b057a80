// Removing the exchange mappings of runs that no longer run.
#include "core/exchange/stale_mappings.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/mmf_config.h"
#include "platform/process.h"
#include "platform/shared_memory.h"

namespace korvel::core {
namespace {

// The processes whose mapping `name` can be: a base name of the exchange
// followed by a process id.
std::vector<pid_t> PossibleOwners(std::string_view name)
{
    std::vector<pid_t> owners;
    for (const MMFKindInfo& kind : kMMFKinds) {
        if (kind.BaseName == nullptr || !name.starts_with(kind.BaseName)) continue;
        const std::string_view digits = name.substr(std::string_view(kind.BaseName).size());
        pid_t owner = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), owner);
        if (error == std::errc() && end == digits.data() + digits.size() && owner > 0) owners.push_back(owner);
    }
    return owners;
}

}  // namespace

void RemoveMappingsOfEndedRuns()
{
    for (const std::string& name : platform::OwnSharedMemoryNames()) {
        const std::vector<pid_t> owners = PossibleOwners(name);
        if (!owners.empty() && std::none_of(owners.begin(), owners.end(), platform::ProcessExists))
            platform::RemoveSharedMemoryName(name);
    }
}

}  // namespace korvel::core
