// The sibling programs' windows: the journal window found by its title, and
// the journal and the report preview closed at the end, nothing else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "../support/window_process.h"
#include "core/program/sibling_programs.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;

// The signal that ended a child, 0 while it runs.
int EndingSignal(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) != child) return 0;
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(SiblingPrograms, TheJournalAndThePreviewAreClosed)
{
    TempFolder runtime;
    const std::string folder = platform::SiblingWindowFolder(runtime.Path().string());
    const pid_t other = StartWindowProcess("Журнал событий хроматографа", folder);
    const pid_t journal = StartWindowProcess("Журнал KorvelGas, прибор № 2", folder);
    const pid_t preview = StartWindowProcess(kPreviewWindowTitle, folder);
    ASSERT_GT(other, 0);
    ASSERT_GT(journal, 0);
    ASSERT_GT(preview, 0);

    const auto found = FindJournalWindow(folder);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Process, journal);

    CloseSiblingWindows(folder);
    int status = 0;
    ASSERT_EQ(::waitpid(journal, &status, 0), journal);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    ASSERT_EQ(::waitpid(preview, &status, 0), preview);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(EndingSignal(other), 0);  // still running
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    EXPECT_FALSE(FindJournalWindow(folder).has_value());
}

}  // namespace
}  // namespace korvel::core
