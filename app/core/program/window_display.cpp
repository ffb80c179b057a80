#include "core/program/window_display.h"

#include <cstdlib>

namespace korvel::core {
namespace {

std::string_view Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// Whether the platform named by one list entry ("name[:options]") finds what it needs.
bool PlatformUsable(std::string_view entry, const WindowPlatformSettings& settings)
{
    const std::string_view name = entry.substr(0, entry.find(':'));
    // X11 has no display without DISPLAY; every other platform is trusted
    // (Wayland, for one, falls back to its default socket "wayland-0").
    if (name == "xcb") return !settings.X11Display.empty();
    return !name.empty();
}

}  // namespace

bool WindowDisplayAvailable(const WindowPlatformSettings& settings)
{
    if (settings.Platform.empty()) return !settings.X11Display.empty() || !settings.WaylandDisplay.empty();
    std::string_view rest = settings.Platform;
    while (true) {
        const auto end = rest.find(';');
        if (PlatformUsable(rest.substr(0, end), settings)) return true;
        if (end == std::string_view::npos) return false;
        rest.remove_prefix(end + 1);
    }
}

WindowPlatformSettings ProcessWindowPlatform(int argc, char** argv)
{
    WindowPlatformSettings settings{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-platform" || argument == "--platform") settings.Platform = argv[i + 1];
    }
    return settings;
}

}  // namespace korvel::core
