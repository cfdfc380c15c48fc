// Cue player on SDL audio with a few voices. Each cue is converted once to the device's
// format (16-bit mono); the callback adds up the voices' current cues, clamped, over silence.
#include "platform/SoundPlayer.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace tarn {
namespace {

struct Voice {
    const std::vector<Uint8>* cue = nullptr;
    std::size_t position = 0;
};

enum class State { Closed, Open, NoSound };

State state = State::Closed;
SDL_AudioSpec device{};
Voice voices[soundVoices];  // shared with the audio thread, under SDL_LockAudio
std::map<std::string, std::vector<Uint8>> cues;

void mix(void*, Uint8* stream, int length) {
    std::memset(stream, device.silence, static_cast<std::size_t>(length));
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(Sint16);
    for (Voice& voice : voices) {
        if (!voice.cue) continue;
        const std::size_t left = (voice.cue->size() - voice.position) / sizeof(Sint16);
        const std::size_t n = left < count ? left : count;
        for (std::size_t i = 0; i < n; ++i) {
            Sint16 in, out;
            std::memcpy(&in, voice.cue->data() + voice.position + i * sizeof(Sint16), sizeof in);
            std::memcpy(&out, stream + i * sizeof(Sint16), sizeof out);
            const int sum = std::clamp(int(in) + int(out), -32768, 32767);
            out = static_cast<Sint16>(sum);
            std::memcpy(stream + i * sizeof(Sint16), &out, sizeof out);
        }
        voice.position += n * sizeof(Sint16);
        if (voice.position + sizeof(Sint16) > voice.cue->size()) voice.cue = nullptr;
    }
}

bool open() {
    if (state != State::Closed) return state == State::Open;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = mix;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0 || SDL_OpenAudio(&wanted, nullptr) < 0) {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state = State::NoSound;
        return false;
    }
    // With no spec asked back, SDL converts to exactly this format. The audio thread may
    // already be calling mix (it reads the silence value), so the copy is made under its lock.
    SDL_LockAudio();
    device = wanted;
    SDL_UnlockAudio();
    SDL_PauseAudio(0);
    state = State::Open;
    return true;
}

// The file in the device's format, decoded and converted once; null if it cannot be read.
const std::vector<Uint8>* cue(const std::string& path) {
    auto found = cues.find(path);
    if (found != cues.end()) return &found->second;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, device.format, device.channels,
                          device.freq) < 0) {
        SDL_FreeWAV(data);
        return nullptr;
    }
    std::vector<Uint8> samples(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(samples.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = samples.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) return nullptr;
    samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    return &cues.emplace(path, std::move(samples)).first->second;
}

}  // namespace

bool playSound(const std::string& path, int voice) {
    if (voice < 0 || voice >= soundVoices || !open()) return false;
    const std::vector<Uint8>* samples = cue(path);
    if (!samples) return false;
    SDL_LockAudio();
    voices[voice].cue = samples;
    voices[voice].position = 0;
    SDL_UnlockAudio();
    return true;
}

void closeSound() {
    if (state == State::Open) {
        SDL_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    for (Voice& voice : voices) voice = Voice{};
    cues.clear();
    state = State::Closed;
}

}  // namespace tarn
