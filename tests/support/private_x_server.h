// A private X server for a test: Xvfb with its access control on, so that it
// takes only the clients that show its cookie. The server picks a free
// display number itself, so tests running side by side never meet on one.
#pragma once

#include <signal.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace korvel::test {

inline constexpr const char* kXvfbProgram = "/usr/bin/Xvfb";
inline constexpr const char* kXauthProgram = "/usr/bin/xauth";

class PrivateXServer {
public:
    // Starts the server with `cookie` (MIT-MAGIC-COOKIE-1, 32 hex digits) in
    // an authority file in `folder`. Display() is empty when it did not start.
    PrivateXServer(const std::filesystem::path& folder, const std::string& cookie)
    {
        const std::string authority = (folder / "server.xauth").string();
        // The server takes every cookie of its file, whatever display the entry names.
        if (!WriteAuthority(authority, ":0", cookie)) return;
        // The server writes its display number on "-displayfd"; its chatter
        // on the error output is dropped, so that it never fills the pipe.
        server_ = std::make_unique<ChildProcess>(
            "/bin/sh", std::vector<std::string>{"-c", "exec \"$0\" -displayfd 1 -nolisten tcp -auth \"$1\" 2>/dev/null",
                                                kXvfbProgram, authority});
        const std::string number = server_->ReadLine();
        if (!number.empty()) display_ = ":" + number;
    }
    ~PrivateXServer()
    {
        if (server_ != nullptr) ::kill(server_->Pid(), SIGTERM);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N"; empty when the server did not start.
    const std::string& Display() const { return display_; }

    // Writes the authority `file` of a client that shows `cookie` to this server.
    bool WriteClientAuthority(const std::filesystem::path& file, const std::string& cookie) const
    {
        return WriteAuthority(file.string(), display_, cookie);
    }

private:
    static bool WriteAuthority(const std::string& file, const std::string& display, const std::string& cookie)
    {
        ChildProcess xauth(kXauthProgram, {"-q", "-f", file, "add", display, "MIT-MAGIC-COOKIE-1", cookie});
        xauth.ReadAll();
        return xauth.Wait() == 0;
    }

    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

}  // namespace korvel::test
