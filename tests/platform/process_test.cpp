// Starting programs by argument vector and seeing them end.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "../core/temp_folder.h"
#include "platform/process.h"

namespace korvel::platform {
namespace {

// Polls until the process has ended (as a waiting caller does).
int WaitForExit(pid_t process)
{
    for (;;) {
        if (const std::optional<int> code = TryGetExitCode(process)) return *code;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(Process, ReportsTheExitCode)
{
    const std::optional<pid_t> succeeding = StartProcess("/bin/true", {});
    const std::optional<pid_t> failing = StartProcess("/bin/false", {});
    ASSERT_TRUE(succeeding && failing);
    EXPECT_EQ(WaitForExit(*succeeding), 0);
    EXPECT_EQ(WaitForExit(*failing), 1);
}

TEST(Process, ArgumentsArriveAsTheyAreWithoutAShell)
{
    const test::TempFolder folder;
    // Blanks, a semicolon and a substitution stay part of one file name.
    const std::string name = folder.Dir() + "report 1; $(echo x) `y`.rtf";
    const std::optional<pid_t> process = StartProcess("/usr/bin/touch", {name});
    ASSERT_TRUE(process);
    EXPECT_EQ(WaitForExit(*process), 0);
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path().string()), {}), 1);
}

TEST(Process, AReleasedProcessIsReapedOnceItEnds)
{
    const std::optional<pid_t> process = StartProcess("/bin/true", {});
    ASSERT_TRUE(process);
    ReleaseProcess(*process);
    // Gone for good, not left as an ended child: kill finds no such process.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::kill(*process, 0) == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(::kill(*process, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(Process, AFileThatIsNotExecutableDoesNotStart)
{
    const test::TempFolder folder;
    const std::string program = folder.Dir() + "KorvelPrintGas";
    test::WriteText(program, "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(StartProcess(program, {"1184"}));
}

TEST(Process, AMissingProgramDoesNotStart)
{
    const test::TempFolder folder;
    EXPECT_FALSE(StartProcess(folder.Dir() + "KorvelPrintGas", {"1184"}));
}

}  // namespace
}  // namespace korvel::platform
