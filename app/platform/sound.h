// Sound: our stand-in for the wave output and the beeps of the platform. The
// program plays its error sound through a Sound; tests put a recorder in place.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace korvel::platform {

class Sound {
public:
    virtual ~Sound() = default;
    // Number of sound output devices.
    virtual int WaveDeviceCount() = 0;
    // Plays a WAV file without waiting; while an earlier sound is still
    // playing, this one is dropped rather than interrupt it.
    virtual void PlayFile(const std::string& file) = 0;
    virtual void Beep(int frequencyHz, int durationMs) = 0;
    // The platform's default message beep.
    virtual void MessageBeep() = 0;
};

// Plays files with the first system player found ("paplay", "pw-play",
// "aplay"); beeps, and files without a player, ring the terminal bell.
class SystemSound final : public Sound {
public:
    int WaveDeviceCount() override;
    void PlayFile(const std::string& file) override;
    void Beep(int frequencyHz, int durationMs) override;
    void MessageBeep() override;

private:
    std::optional<pid_t> player_;  // the player started last
};

// Keeps every call as a line of text ("play <file>", "beep <Hz> <ms>",
// "message beep"); for tests.
class RecordingSound final : public Sound {
public:
    explicit RecordingSound(int waveDevices = 1) : waveDevices_(waveDevices) {}
    int WaveDeviceCount() override { return waveDevices_; }
    void PlayFile(const std::string& file) override { Calls.push_back("play " + file); }
    void Beep(int frequencyHz, int durationMs) override
    {
        Calls.push_back("beep " + std::to_string(frequencyHz) + " " + std::to_string(durationMs));
    }
    void MessageBeep() override { Calls.push_back("message beep"); }

    std::vector<std::string> Calls;

private:
    int waveDevices_;
};

}  // namespace korvel::platform
