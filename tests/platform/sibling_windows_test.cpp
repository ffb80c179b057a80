// The registry of sibling windows: registered titles of living processes,
// entries of ended processes dropped, closing by SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../core/temp_folder.h"
#include "../support/window_process.h"
#include "platform/sibling_windows.h"

namespace korvel::platform {
namespace {

using namespace korvel::test;

TEST(SiblingWindows, ListsLivingWindowsAndClosesThem)
{
    // SiblingWindowFolder derives the registry folder from the temporary folder's path, so this
    // test has a registry of its own.
    TempFolder runtime;
    const std::string folder = SiblingWindowFolder(runtime.Path().string());
    // Each started process registers a window under the given title in the folder; the asserts
    // need a positive process id from each start.
    const pid_t journal = test::StartWindowProcess("Журнал KorvelGas - прибор 1", folder);
    const pid_t preview = test::StartWindowProcess("Предварительный просмотр", folder);
    ASSERT_GT(journal, 0);
    ASSERT_GT(preview, 0);
    // Only the owner's read, write and execute bits may be set; masking with perms::all ignores
    // the file type and the special bits.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    std::vector<SiblingWindow> windows = ListSiblingWindows(folder);
    ASSERT_EQ(windows.size(), 2u);
    // The list order is not relied on, so the journal's entry is picked by its process id.
    const SiblingWindow& first = windows[0].Process == journal ? windows[0] : windows[1];
    EXPECT_EQ(first.Title, "Журнал KorvelGas - прибор 1");

    // Closing sends SIGTERM; waitpid reaps the child, and its status must show death by that
    // signal.
    ASSERT_TRUE(CloseSiblingWindow(first));
    int status = 0;
    ASSERT_EQ(::waitpid(journal, &status, 0), journal);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    windows = ListSiblingWindows(folder);  // the ended process's entry goes
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].Process, preview);
    // Each entry is a file named by the process id, and the listing deletes it.
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + std::to_string(journal)));

    ::kill(preview, SIGKILL);
    ::waitpid(preview, nullptr, 0);
    // Once the preview process is killed and reaped, its entry goes too.
    EXPECT_TRUE(ListSiblingWindows(folder).empty());
}

TEST(SiblingWindows, AReusedProcessIdIsNoWindow)
{
    TempFolder runtime;
    const std::string folder = SiblingWindowFolder(runtime.Path().string());
    ASSERT_TRUE(RegisterSiblingWindow("mine", folder));
    EXPECT_EQ(ListSiblingWindows(folder).size(), 1u);
    // The entry of this process with another start time: a process that ended long ago.
    const std::string entry = folder + "/" + std::to_string(::getpid());
    // Overwrites this process's own entry with a start time of 1 and another title.
    WriteText(entry, "1\nold window\n");
    EXPECT_TRUE(ListSiblingWindows(folder).empty());
    UnregisterSiblingWindow(folder);
}

TEST(SiblingWindows, AFolderOpenToOthersIsNotUsed)
{
    TempFolder runtime;
    const std::string folder = SiblingWindowFolder(runtime.Path().string());
    ASSERT_TRUE(RegisterSiblingWindow("mine", folder));
    ::chmod(folder.c_str(), 0777);
    EXPECT_TRUE(ListSiblingWindows(folder).empty());
    EXPECT_FALSE(RegisterSiblingWindow("mine", folder));
}

}  // namespace
}  // namespace korvel::platform
