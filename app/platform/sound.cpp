// The system's sound: ALSA playback devices, a sound player started as a
// process of its own, the terminal bell.
#include "platform/sound.h"

#include <cstdlib>
#include <dirent.h>
#include <string_view>
#include <unistd.h>

#include "platform/process.h"

namespace korvel::platform {
namespace {

// The first of the players found in PATH.
std::optional<std::string> FindPlayer()
{
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    for (const char* player : {"paplay", "pw-play", "aplay"}) {
        std::string_view folders = path;
        while (!folders.empty()) {
            const auto colon = folders.find(':');
            const std::string candidate = std::string(folders.substr(0, colon)) + "/" + player;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
            folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        }
    }
    return std::nullopt;
}

void RingBell()
{
    const char bell = '\a';
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, &bell, 1);
}

}  // namespace

int SystemSound::WaveDeviceCount()
{
    // ALSA names its playback devices /dev/snd/pcmC<card>D<device>p.
    int count = 0;
    if (DIR* folder = ::opendir("/dev/snd")) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string_view name = entry->d_name;
            if (name.starts_with("pcmC") && name.ends_with("p")) ++count;
        }
        ::closedir(folder);
    }
    return count;
}

void SystemSound::PlayFile(const std::string& file)
{
    if (player_ && !TryGetExitCode(*player_)) return;  // still playing
    player_.reset();
    // After "--": a file name from the user's settings is never taken for an option.
    if (const auto player = FindPlayer()) player_ = StartProcess(*player, {"--", file});
    if (!player_) RingBell();
}

void SystemSound::Beep(int, int)
{
    RingBell();
}

void SystemSound::MessageBeep()
{
    RingBell();
}

}  // namespace korvel::platform
