// The load thread, the two pictures and the loading screen.
#include "app/GameResources.h"

#include "platform/ResourcePath.h"
#include "ui/FontRegistry.h"

#include <cstdio>

namespace tarn {
namespace {

bool loadPicture(Texture& texture, const char* name) {
    return loadResource("art", name, [&](const std::string& path) { return texture.load(path); });
}

}  // namespace

int GameResources::threadMain(void* self) {
    static_cast<GameResources*>(self)->load_();
    return 0;
}

bool GameResources::startLoading(std::function<void()> load) {
    // SDL 2 (under sdl12-compat) works out the processor's features on first use, with no
    // lock, and shows a half-made answer meanwhile. The load thread's first picture asks for
    // them; if the main thread's first sound asked at the same moment, the audio converters
    // were taken to be missing and the game ran without sound ("No conversion from source
    // format to float available"). Asking here, before the thread exists, settles them.
    (void)SDL_HasSSE2();
    load_ = std::move(load);
    thread_ = SDL_CreateThread(threadMain, this);
    return thread_ != nullptr;
}

void GameResources::join() {
    if (!thread_) return;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

void GameResources::loadPictures() {
    if (!loadPicture(background_, "back.jpg")) std::fprintf(stderr, "Failed to load background\n");
    if (!loadPicture(menuPicture_, "menu.jpg")) std::fprintf(stderr, "Failed to load menu\n");
}

void GameResources::createGL() {
    if (!loadingScreen_.ready()) (void)loadingScreen_.load();
    menuPicture_.upload();
    background_.upload();
    loadingScreen_.upload();
    live_ = true;
}

void GameResources::destroyGL() {
    // The logos are uploaded by the loading screen before the other objects exist, so they
    // are deleted whether or not the rest is live.
    loadingScreen_.destroyGL();
    // The font's glyph textures and lists too: the main loop changes the mode in the same
    // context, and reloadFonts makes a whole new set afterwards (128 textures and lists that
    // stayed behind at every change).
    destroyFontsGL();
    if (!live_) return;
    menuPicture_.destroyGL();
    background_.destroyGL();
    live_ = false;
}

}  // namespace tarn
