// The user's settings file: sections as key paths, values, the default value.
#include <gtest/gtest.h>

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
