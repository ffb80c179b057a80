// The error sound of the input fields: a refused key or input is signalled
// by the program's error sound, or by three beeps where there is no sound
// output device, when the sound option is on.
#pragma once

#include "core/program/program.h"
#include "platform/sound.h"

namespace korvel::core {

// WaveDevicePresent: whether a sound output device exists (main window start-up).
bool DetectWaveDevice(platform::Sound& sound);

// Signals a refused key or input: nothing when CommonState.Sound is off (or
// no settings are loaded); without a wave device three beeps of 60 ms at
// 2300, 1150 and 575 Hz; otherwise the error sound file of the program
// (ErrorSoundFileName), played only when it exists if it lies in the program
// folder (the default message beep when it does not).
void PlayErrorSound(const Program& program, bool waveDevicePresent, platform::Sound& sound);

}  // namespace korvel::core
