// What the game loads at start and draws with besides the board and the pieces: the load
// thread, the pictures behind the scene and behind the menus, and the loading screen shown
// while the thread works.
//
// Call order: startLoading (main thread) runs the load on the load thread, which calls
// loadPictures and setLoaded; the main thread draws the loading screen until loaded(), then
// joins the thread (join) before it touches what the thread filled, and uploads the pictures
// with the other OpenGL objects (createGL); destroyGL and createGL again around a change of
// video mode. Everything but loaded() and the load itself is main-thread only.
#pragma once

#include "render/Texture.h"
#include "ui/LoadingScreen.h"

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <atomic>
#include <functional>

namespace tarn {

class GameResources {
public:
    // Waits for the load thread: the window may close while it loads.
    ~GameResources() { join(); }

    // Runs `load` on a thread of its own; false (with SDL's error left set) if it cannot start.
    bool startLoading(std::function<void()> load);
    // Waits for the load thread to end, if it ran; at once after that.
    void join();

    // The two pictures; one missing or damaged is reported on standard error and left out.
    void loadPictures();
    // From here the scene is drawn instead of the loading screen (set on the load thread).
    void setLoaded() { loaded_ = true; }
    bool loaded() const { return loaded_; }

    // The pictures uploaded and the font registered (by the loading screen when loading ended
    // before its first frame was drawn, or the captions and menus would have no font).
    void createGL();
    // Deletes the loading screen's logos, the fonts' glyphs and, once created, the pictures.
    void destroyGL();
    // createGL ran since the last destroyGL: the window's OpenGL objects are made.
    bool live() const { return live_; }
    // After a change of video mode before loading ended: the logos alone.
    void uploadLoadingScreen() { loadingScreen_.upload(); }
    void drawLoadingScreen() { loadingScreen_.draw(); }

    const Texture& background() const { return background_; }
    const Texture& menuPicture() const { return menuPicture_; }

private:
    static int threadMain(void* self);

    std::function<void()> load_;
    SDL_Thread* thread_ = nullptr;
    std::atomic<bool> loaded_{false};
    bool live_ = false;
    LoadingScreen loadingScreen_;  // the logos and their ready flag
    Texture background_;
    Texture menuPicture_;
};

}  // namespace tarn
