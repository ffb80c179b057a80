// Trying the socket of an X server or a Wayland compositor.
#include "core/program/display_probe.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace korvel::core {
namespace {

// What a connection attempt told, from the worst to the best: nobody there,
// no answer in time (or no socket to try with), a server took it.
enum class Reply { Silent, Unknown, Answers };

constexpr int kTcpWaitMilliseconds = 3000;
constexpr int kX11TcpPort = 6000;
constexpr const char* kX11SocketStem = "/tmp/.X11-unix/X";

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A connection under way on the non-blocking `socket`: whether it is made
// within `milliseconds`.
Reply AwaitConnection(int socket, int milliseconds)
{
    pollfd wanted{socket, POLLOUT, 0};
    int ready;
    do ready = ::poll(&wanted, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0) return Reply::Unknown;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return Reply::Unknown;
    return error == 0 ? Reply::Answers : Reply::Silent;
}

// Connects a stream socket to `address` and closes it again at once.
Reply Connect(int family, const sockaddr* address, socklen_t length, int waitMilliseconds)
{
    const int socket = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return Reply::Unknown;
    Reply reply = Reply::Silent;
    if (::connect(socket, address, length) == 0)
        reply = Reply::Answers;
    else if (errno == EAGAIN)  // a local socket whose queue is full: a server is there
        reply = Reply::Answers;
    else if (errno == EINPROGRESS)
        reply = AwaitConnection(socket, waitMilliseconds);
    ::close(socket);
    return reply;
}

// A local socket: a file at `path`, or with `abstract` the same name in the
// abstract namespace (no file; the address is the name after a zero byte).
Reply ConnectLocal(std::string_view path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t lead = abstract ? 1 : 0;
    if (lead + path.size() >= sizeof address.sun_path) return Reply::Silent;  // no socket has so long a name
    std::memcpy(address.sun_path + lead, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + lead + path.size() + (abstract ? 0 : 1));
    return Connect(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length, 0);
}

// TCP `port` of `host`, each of its addresses until one takes the connection.
Reply ConnectTcp(const std::string& host, int port)
{
    if (port > 65535) return Reply::Silent;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) return Reply::Silent;
    Reply best = Reply::Silent;
    for (const addrinfo* at = addresses; at != nullptr && best != Reply::Answers; at = at->ai_next)
        best = std::max(best, Connect(at->ai_family, at->ai_addr, at->ai_addrlen, kTcpWaitMilliseconds));
    ::freeaddrinfo(addresses);
    return best;
}

Reply X11Reply(const X11Server& server)
{
    const int port = kX11TcpPort + server.Display;
    if (!server.Host.empty() && server.Host != "unix") return ConnectTcp(server.Host, port);
    const std::string socket = kX11SocketStem + std::to_string(server.Display);
    for (const bool abstract : {true, false})
        if (const Reply reply = ConnectLocal(socket, abstract); reply != Reply::Silent) return reply;
    return server.Host.empty() ? ConnectTcp("localhost", port) : Reply::Silent;
}

}  // namespace

std::optional<X11Server> ParseX11Display(std::string_view display)
{
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view host = display.substr(0, colon);
    if (host.find_first_of(":/[]") != std::string_view::npos) return std::nullopt;
    const std::string_view rest = display.substr(colon + 1);
    const std::size_t point = rest.find('.');
    const std::string_view number = rest.substr(0, point);
    if (!AllDigits(number) || (point != std::string_view::npos && !AllDigits(rest.substr(point + 1))))
        return std::nullopt;
    X11Server server{std::string(host), 0};
    if (std::from_chars(number.data(), number.data() + number.size(), server.Display).ec != std::errc())
        return std::nullopt;
    return server;
}

bool X11DisplayAnswers(std::string_view display)
{
    const std::optional<X11Server> server = ParseX11Display(display);
    return !server || X11Reply(*server) != Reply::Silent;
}

bool WaylandDisplayAnswers(std::string_view display, std::string_view runtimeDir)
{
    const std::string name(display.empty() ? "wayland-0" : display);
    if (name.front() == '/') return ConnectLocal(name, false) != Reply::Silent;
    if (runtimeDir.empty()) return false;
    return ConnectLocal(std::string(runtimeDir) + "/" + name, false) != Reply::Silent;
}

}  // namespace korvel::core
