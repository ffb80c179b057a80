// The registry of sibling windows: one file per process, "<pid>", holding the
// process's start time and the window title on two lines.
#include "platform/sibling_windows.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/regular_file.h"

namespace korvel::platform {
namespace {

namespace fs = std::filesystem;

// The start time of a process in clock ticks since boot (field 22 of
// /proc/<pid>/stat); nullopt when the process does not exist.
std::optional<std::string> ProcessStartTime(pid_t process)
{
    std::string stat;
    if (!ReadRegularFile(("/proc/" + std::to_string(process) + "/stat").c_str(), stat)) return std::nullopt;
    const std::size_t commandEnd = stat.rfind(')');  // the command name may hold blanks and ')'
    if (commandEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(commandEnd + 1));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) return field;
    }
    return std::nullopt;
}

// The window registered in `entry` when its process is the one that wrote it.
std::optional<SiblingWindow> ReadEntry(const fs::path& entry)
{
    const auto process = ParseProcessId(entry.filename().string());
    if (!process) return std::nullopt;
    std::string text;
    if (!ReadRegularFile(entry.c_str(), text, O_NOFOLLOW)) return std::nullopt;
    std::istringstream in(text);
    std::string startTime;
    SiblingWindow window{*process, {}};
    if (!std::getline(in, startTime) || !std::getline(in, window.Title)) return std::nullopt;
    if (ProcessStartTime(*process) != startTime) return std::nullopt;
    return window;
}

}  // namespace

std::string SiblingWindowFolder(const std::string& runtimeFolder)
{
    if (runtimeFolder.empty()) return {};  // no runtime folder of ours: no register
    return runtimeFolder + "/korvelgas-windows-" + std::to_string(::geteuid());
}

bool RegisterSiblingWindow(const std::string& title, const std::string& folder)
{
    if (!MakePrivateFolder(folder)) return false;
    const auto startTime = ProcessStartTime(::getpid());
    if (!startTime) return false;
    const std::string entry = folder + "/" + std::to_string(::getpid());
    const std::string temporary = entry + ".tmp";
    {
        const FileDescriptor out(OpenRegularFile(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW));
        if (!out.IsOpen() || !WriteAll(out.Get(), *startTime + '\n' + title + '\n')) return false;
    }
    return ::rename(temporary.c_str(), entry.c_str()) == 0;
}

void UnregisterSiblingWindow(const std::string& folder)
{
    ::unlink((folder + "/" + std::to_string(::getpid())).c_str());
}

std::vector<SiblingWindow> ListSiblingWindows(const std::string& folder)
{
    std::vector<SiblingWindow> windows;
    if (!IsPrivateFolder(folder)) return windows;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!ParseProcessId(entry.path().filename().string())) continue;  // a file being written
        if (auto window = ReadEntry(entry.path()))
            windows.push_back(std::move(*window));
        else
            fs::remove(entry.path(), error);
    }
    std::sort(windows.begin(), windows.end(),
              [](const SiblingWindow& a, const SiblingWindow& b) { return a.Process < b.Process; });
    return windows;
}

bool CloseSiblingWindow(const SiblingWindow& window)
{
    return ::kill(window.Process, SIGTERM) == 0;
}

bool RaiseSiblingWindow(const SiblingWindow& window)
{
    return ::kill(window.Process, SIGUSR1) == 0;
}

}  // namespace korvel::platform
