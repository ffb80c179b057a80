// The system sound hands a file to the player as a file, whatever its name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../core/temp_folder.h"
#include "platform/sound.h"

namespace korvel::platform {
namespace {

TEST(SystemSound, AFileNameThatLooksLikeAnOptionStaysAFileName)
{
    const test::TempFolder folder;
    // A stand-in player first in PATH, which writes down its arguments.
    const std::filesystem::path player = folder.Path() / "paplay";
    const std::filesystem::path arguments = folder.Path() / "arguments";
    std::ofstream(player) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << arguments << ".tmp && mv "
                          << arguments << ".tmp " << arguments << "\n";
    std::filesystem::permissions(player, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.Dir() + ":" + oldPath).c_str(), 1);

    SystemSound sound;
    sound.PlayFile("--volume=99.wav");
    ::setenv("PATH", oldPath.c_str(), 1);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(arguments) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(arguments);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "--\n--volume=99.wav\n");
}

}  // namespace
}  // namespace korvel::platform
