// Whether a display server that the environment names answers: a
// connection to its socket, made and closed at once, where the window
// library would connect. Plain sockets, no display library: the window
// library, given a display that does not answer, aborts the whole process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel::core {

// Where the X server of a DISPLAY "[host]:N[.S]" listens.
struct X11Server {
    std::string Host;  // "" (this machine, any way), "unix" (this machine's socket) or a host
    int Display = 0;   // N

    bool operator==(const X11Server&) const = default;
};

// DISPLAY read as "[host]:N[.S]"; nothing for a form not read here (a
// protocol as "tcp/host:0", DECnet "host::0", an IPv6 address, a socket
// path), which the window library is left to try.
std::optional<X11Server> ParseX11Display(std::string_view display);

// Whether the X server of `display` takes a connection, tried as the X
// client library tries it: this machine's server ("" or "unix") on the
// abstract socket "/tmp/.X11-unix/X<N>", then on that file, and for "" last
// on TCP port 6000 + N of localhost; another host's on its TCP port 6000 + N.
// A form not read, or a host that neither takes nor refuses the connection
// within a few seconds, counts as answering: the window library tries it.
bool X11DisplayAnswers(std::string_view display);

// Whether the Wayland compositor's socket takes a connection: `display`
// (WAYLAND_DISPLAY; "wayland-0" when empty) is its path when absolute, else
// its name in `runtimeDir` (XDG_RUNTIME_DIR; when empty there is no socket).
bool WaylandDisplayAnswers(std::string_view display, std::string_view runtimeDir);

}  // namespace korvel::core
