// Whether an interactive start finds a display for its window.
#include "core/program/window_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace korvel::core {
namespace {

TEST(WindowDisplay, OnlyX11WithoutDisplayOrTheDefaultWithoutEitherVariableHasNone)
{
    struct Case {
        const char* platform;
        const char* x11;
        const char* wayland;
        bool available;
    };
    const Case cases[] = {
        {"", "", "", false},
        {"", ":0", "", true},
        {"", "", "wayland-0", true},
        {"xcb", "", "", false},
        {"xcb", "", "wayland-0", false},
        {"xcb", ":99", "", true},
        {"wayland", "", "", true},  // its default socket may serve
        {"wayland-egl", "", "wayland-0", true},
        {"offscreen", "", "", true},
        {"vnc:size=800x600", "", "", true},
        {"wayland;xcb", ":0", "", true},  // a list: the first usable one serves
        {"xcb;xcb", "", "", false},
        {"xcb;offscreen", "", "", true},
        {"xcb:option", ":0", "", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.platform) + " DISPLAY=" + test.x11 + " WAYLAND_DISPLAY=" + test.wayland);
        EXPECT_EQ(WindowDisplayAvailable({test.platform, test.x11, test.wayland}), test.available);
    }
}

TEST(WindowDisplay, ThePlatformArgumentOutranksTheEnvironment)
{
    const char* const before = std::getenv("QT_QPA_PLATFORM");
    const std::string kept = before == nullptr ? "" : before;
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    char program[] = "KorvelGas";
    char option[] = "-platform";
    char offscreen[] = "offscreen";
    char instrument[] = "/N=1";
    char* withArgument[] = {program, option, offscreen, instrument};
    EXPECT_EQ(ProcessWindowPlatform(4, withArgument).Platform, "offscreen");
    char* withoutArgument[] = {program, instrument};
    EXPECT_EQ(ProcessWindowPlatform(2, withoutArgument).Platform, "xcb");
    char* lastWithoutValue[] = {program, instrument, option};
    EXPECT_EQ(ProcessWindowPlatform(3, lastWithoutValue).Platform, "xcb");
    if (before == nullptr)
        ::unsetenv("QT_QPA_PLATFORM");
    else
        ::setenv("QT_QPA_PLATFORM", kept.c_str(), 1);
}

}  // namespace
}  // namespace korvel::core
