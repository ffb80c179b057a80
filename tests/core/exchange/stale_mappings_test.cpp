// Clearing the exchange mappings of runs that no longer run: only names of
// the exchange, only of ended processes, and a name that may be the mapping
// of a running process stays.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/exchange/stale_mappings.h"
#include "platform/shared_memory.h"

namespace korvel::core {
namespace {

// The id of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

bool Named(const std::string& name) { return std::filesystem::exists("/dev/shm/" + name); }

TEST(StaleMappings, OnlyTheExchangeMappingsOfEndedProcessesGo)
{
    const std::string ended = std::to_string(EndedProcess());
    const std::string living = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool stays;
    };
    const std::vector<Case> cases = {
        {"KorvelConfigFile" + ended, false},
        {"KorvelProtocolFile" + ended, false},
        {"KorvelConfigFile" + living, true},
        // Also the bitmap mapping of process "2" followed by this test's id, which has hardly ever run.
        {"KorvelGradBitmapFile2" + living, true},
        {"KorvelConfigFile" + ended + "x", true},  // no process id after the base name
        {"KorvelElseFile" + ended, true},          // no base name of the exchange
    };
    std::vector<platform::SharedMemory> mappings;
    for (const Case& test : cases) {
        std::error_code error;
        mappings.push_back(platform::SharedMemory::Create(test.name, 16, error));
        ASSERT_FALSE(error) << test.name;
    }
    RemoveMappingsOfEndedRuns();
    for (const Case& test : cases) EXPECT_EQ(Named(test.name), test.stays) << test.name;
}

}  // namespace
}  // namespace korvel::core
