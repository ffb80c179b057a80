// Whether the window library will find a display. Without one it aborts
// the whole process, so an interactive start asks first and refuses to
// start instead.
#pragma once

#include <string_view>

namespace korvel::core {

// What decides the window library's platform: its "-platform" argument or
// else QT_QPA_PLATFORM (a list "name[:options];..." tried in turn; empty:
// the default, X11), and the two display variables (empty: unset).
struct WindowPlatformSettings {
    std::string_view Platform;
    std::string_view X11Display;      // DISPLAY
    std::string_view WaylandDisplay;  // WAYLAND_DISPLAY
};

// X11 needs DISPLAY; every other platform (wayland, offscreen, vnc, eglfs,
// ...) is taken to find what it needs. The default platform is taken to
// find a display when either variable is set.
bool WindowDisplayAvailable(const WindowPlatformSettings& settings);

// The settings of this process: its arguments and its environment.
WindowPlatformSettings ProcessWindowPlatform(int argc, char** argv);

}  // namespace korvel::core
