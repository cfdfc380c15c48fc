// The game's sound cues by name: "click" (menu choices, clicks on the board) and "move" (a
// move handed to a human player), and the game's events (app/GameSounds.h). Each is the file sounds/<name>.wav in the folder of the
// program file. Menu items call playCue from the load thread (while the menus are built) and
// from the main thread; the app's "Sounds" option switches every cue off with setCuesEnabled.
// A missing or damaged file, or no audio device, means silence: nothing is shown or waited for.
#pragma once

#include <string>

namespace tarn {

// The voice a cue plays on: the controls' cues (click, move) replace each other, as do the
// game's events' (capture, check, ...), and the two sound together.
enum class CueVoice { Controls = 0, Events = 1 };

// Plays sounds/<name>.wav beside the program file, replacing a cue still playing on its
// voice; nothing while cues are disabled.
void playCue(const char* name, CueVoice voice = CueVoice::Controls);

// The path playCue plays for `name`; empty if the program's folder cannot be found.
std::string cuePath(const char* name);

// Cues start enabled; false silences every later playCue until it is set again.
void setCuesEnabled(bool enabled);
bool cuesEnabled();

// Tests: while a hook is set, playCue hands the cue's name to it instead of playing it (and
// still only while cues are enabled). nullptr restores playing.
using CueHook = void (*)(const char* name);
void setCueHook(CueHook hook);

}  // namespace tarn
