// Sound cues: plays a WAV file without waiting for it, replacing any cue still playing (the
// way the game's click and move cues behave). Audio starts on the first call; when no audio
// device can be opened the game simply has no sound (one line on standard error says so).
// Called on the main thread; the mixing runs on SDL's audio thread.
#pragma once

#include <string>

namespace tarn {

// Starts playing the file; false if there is no sound or the file cannot be decoded.
// Decoded files are kept, so a cue is read from disk once.
bool playSound(const std::string& path);

// Stops the sound, closes the device and forgets the decoded cues.
void closeSound();

}  // namespace tarn
