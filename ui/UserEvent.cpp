// Posting user events without losing them to a momentarily full queue.
#include "ui/UserEvent.h"

#include <SDL/SDL.h>

#include <cstdio>

namespace tarn {

bool postUserEvent(int code, void* data1) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    event.user.data1 = data1;
    event.user.data2 = nullptr;
    for (int attempt = 0; attempt < 2000; ++attempt) {
        if (SDL_PushEvent(&event) == 0) return true;
        SDL_Delay(1);
    }
    std::fprintf(stderr, "Event queue full, dropped user event %d\n", code);
    return false;
}

}  // namespace tarn
