// The user's settings file: sections as key paths, values, the default
// value, a file that cannot be read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <system_error>

#include "core/program/user_settings.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;

TEST(UserSettings, ReadsKeysAndValues)
{
    TempFolder folder;
    const auto file = folder.Path() / "settings.ini";
    WriteText(file,
              "; a comment\r\n"
              "name=outside any key\r\n"
              "[Software\\KorvelGas]\r\n"
              "  HostBlockName = Block-1  \r\n"
              "# another comment\r\n"
              "Formula=a=b\r\n"
              "@=the default\r\n"
              "[Software\\Other\\Deep\\Key]\n"
              "@=\n");
    const UserSettings settings = UserSettings::Read(file);

    EXPECT_TRUE(settings.KeyExists("Software\\KorvelGas"));
    EXPECT_TRUE(settings.KeyExists("software\\korvelgas"));
    EXPECT_TRUE(settings.KeyExists("Software"));               // a parent of named keys
    EXPECT_TRUE(settings.KeyExists("Software\\Other\\Deep"));
    EXPECT_FALSE(settings.KeyExists("Software\\Korvel"));     // a prefix of a name is no parent
    EXPECT_FALSE(settings.KeyExists("Software\\KorvelGas\\Sub"));

    EXPECT_EQ(settings.Value("Software\\KorvelGas", "hostblockname"), "Block-1");
    EXPECT_EQ(settings.Value("Software\\KorvelGas", "Formula"), "a=b");
    EXPECT_EQ(settings.Value("Software\\KorvelGas"), "the default");
    EXPECT_EQ(settings.Value("Software\\Other\\Deep\\Key"), "");
    EXPECT_EQ(settings.Value("Software\\Other\\Deep"), std::nullopt);
    EXPECT_EQ(settings.Value("Software\\KorvelGas", "name"), std::nullopt);
}

TEST(UserSettings, AMissingFileHoldsNothing)
{
    const UserSettings settings = UserSettings::Read("/nonexistent/korvelgas/settings.ini");
    EXPECT_FALSE(settings.KeyExists("AppEvents"));
}

// A file that is there but cannot be read holds nothing either, and says
// why; only a missing file is no failure. A FIFO is not waited on.
TEST(UserSettings, AFileThatCannotBeReadSaysWhy)
{
    TempFolder folder;
    const auto file = folder.Path() / "settings.ini";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::errc error;  // std::errc(): none
    };
    const Case cases[] = {
        {"a readable file", [&] { WriteText(file, "[AppEvents]\n"); }, std::errc()},
        {"no file", [] {}, std::errc()},
        {"a folder", [&] { std::filesystem::create_directory(file); }, std::errc::is_a_directory},
        {"a FIFO", [&] { ::mkfifo(file.c_str(), 0666); }, std::errc::invalid_argument},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::filesystem::remove_all(file);
        test.make();
        std::error_code unreadable = std::make_error_code(std::errc::io_error);
        const UserSettings settings = UserSettings::Read(file, unreadable);
        EXPECT_EQ(unreadable.value(), static_cast<int>(test.error)) << unreadable.message();
        EXPECT_EQ(settings.KeyExists("AppEvents"), std::string(test.name) == "a readable file");
    }
}

TEST(UserSettings, FolderFollowsTheEnvironment)
{
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string config = savedConfig ? savedConfig : "";
    const std::string home = savedHome ? savedHome : "";

    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    ::setenv("HOME", "/home/lab", 1);
    EXPECT_EQ(DefaultUserConfigDir(), "/cfg/korvelgas/");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(DefaultUserConfigDir(), "/home/lab/.config/korvelgas/");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(DefaultUserConfigDir(), "");

    if (savedConfig) ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (savedHome) ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace korvel::core
