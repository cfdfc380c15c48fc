// Sound cues: plays a WAV file without waiting for it on one of a few voices, replacing any
// cue still playing on that voice (the way the game's click and move cues behave); the voices
// sound together. Audio starts on the first call; when no audio
// device can be opened the game simply has no sound (one line on standard error says so).
// Called on the main thread; the mixing runs on SDL's audio thread.
#pragma once

#include <string>

namespace tarn {

inline constexpr int soundVoices = 2;

// Starts playing the file on `voice` (0 to soundVoices - 1); false if there is no sound or
// the file cannot be decoded. Decoded files are kept, so a cue is read from disk once.
bool playSound(const std::string& path, int voice = 0);

// Stops the sound, closes the device and forgets the decoded cues.
void closeSound();

}  // namespace tarn
