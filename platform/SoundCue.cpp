// Cue names to files beside the program, and the switch that silences them all.
#include "platform/SoundCue.h"

#include <atomic>
#include <mutex>

#include "platform/ResourcePath.h"
#include "platform/SoundPlayer.h"

namespace tarn {
namespace {

std::atomic<bool> enabled{true};
std::atomic<CueHook> hook{nullptr};
// The sound player keeps its decoded cues and device state unguarded for the main thread;
// the menu builder's first run plays cues from the load thread, so calls are serialised here.
std::mutex playing;

}  // namespace

std::string cuePath(const char* name) {
    const std::string folder = programFolder();
    if (folder.empty() || !name) return {};
    return folder + "/sounds/" + name + ".wav";
}

void playCue(const char* name, CueVoice voice) {
    if (!enabled.load()) return;
    if (CueHook h = hook.load()) {
        h(name);
        return;
    }
    const std::string path = cuePath(name);
    if (path.empty()) return;
    std::lock_guard<std::mutex> lock(playing);
    (void)playSound(path, static_cast<int>(voice));  // false means silence, which is all a missing cue should cause
}

void setCuesEnabled(bool on) { enabled.store(on); }
bool cuesEnabled() { return enabled.load(); }
void setCueHook(CueHook h) { hook.store(h); }

}  // namespace tarn
