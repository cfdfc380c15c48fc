// The window, the event loop and the rebuilding of the video mode.
//
// A new mode is set with SDL_SetVideoMode alone. Shutting SDL down and starting it again
// around the change would race with the load and think threads, which post events at any
// time, and would lose what they posted meanwhile. Every OpenGL object is still deleted
// before and made again after the change, so the program is right whether or not the
// context survives it.
#include "app/MainLoop.h"

#include "app/Settings.h"
#include "ui/UserEvent.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace tarn {
namespace {

constexpr std::uint32_t baseVideoFlags = SDL_OPENGL | SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_HWPALETTE;

VideoModeChoice choiceOf(int index, bool fullscreen) {
    const Resolution& r = resolutionAt(index);
    return {r.width, r.height, std::string(r.name), fullscreen};
}

int indexOf(const std::string& name) {
    for (std::size_t i = 0; i < resolutions.size(); ++i)
        if (resolutions[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

SDL_Surface* MainLoop::setMode(int width, int height, bool fullscreen) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);  // the reflections need a stencil
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);  // the swap waits for the display, where it can
    SDL_WM_SetCaption(windowCaption, nullptr);
    return setVideoMode(width, height, 16, baseFlags_ | (fullscreen ? SDL_FULLSCREEN : 0));
}

// After every mode that was set: what the driver granted, and a frame for the new window.
void MainLoop::modeSet() {
    int swapControl = 0;
    swapControl_ = SDL_GL_GetAttribute(SDL_GL_SWAP_CONTROL, &swapControl) == 0 && swapControl > 0;
    if (const SDL_Surface* surface = SDL_GetVideoSurface()) partialPresent_.refresh(surface->w, surface->h);
    frameShown_ = false;
    pacer_.invalidate();
}

bool MainLoop::openWindow(std::uint32_t extraInitFlags) {
    if (SDL_Init(SDL_INIT_VIDEO | extraInitFlags) < 0) {
        std::fprintf(stderr, "Video initialization failed: %s\n", SDL_GetError());
        return false;
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info) {
        std::fprintf(stderr, "Video query failed: %s\n", SDL_GetError());
        return false;
    }
    baseFlags_ = baseVideoFlags | (info->blit_hw ? SDL_HWACCEL : 0);
    if (!screenKnown_) setScreen(queryScreenModes());
    const Settings stored = settings();
    const std::string fitted = fitStoredSize();
    const Resolution& r = resolutionAt(settings().resolution);
    if (setMode(r.width, r.height, settings().fullscreen)) {
        if (!fitted.empty()) std::fprintf(stderr, "%s\n", fitted.c_str());
    } else {
        // The Settings take a resolution and Fullscreen as soon as they are chosen, so a mode
        // this display cannot set (a fullscreen size larger than the screen) can be stored
        // without ever having been shown; starting from it alone would fail at every start
        // from then on. The default window is tried before giving up, and then stored.
        std::fprintf(stderr, "Video mode set failed: %s\n", SDL_GetError());
        const Settings defaults;
        const Resolution& d = resolutionAt(defaults.resolution);
        const bool defaultTried = settings().fullscreen == defaults.fullscreen && r.name == d.name;
        if (defaultTried || !setMode(d.width, d.height, defaults.fullscreen)) {
            settings().resolution = stored.resolution;  // written back unchanged
            settings().fullscreen = stored.fullscreen;
            return false;
        }
        std::fprintf(stderr, "Using %.*s in a window\n", int(d.name.size()), d.name.data());
        settings().resolution = defaults.resolution;
        settings().fullscreen = defaults.fullscreen;
    }
    modeSet();
    return true;
}

// A size stored on a larger screen (or chosen here and never applied) would cut the board
// off: the largest size of the list that fits takes its place, fullscreen if one fits so.
// Returns the line that says so, to be written once that size is set.
std::string MainLoop::fitStoredSize() {
    const Resolution& stored = resolutionAt(settings().resolution);
    const std::string problem = sizeProblem(screen_, stored, settings().fullscreen);
    if (problem.empty()) return "";
    bool fullscreen = settings().fullscreen;
    int index = fittingResolution(screen_, settings().resolution, fullscreen);
    if (index < 0 && fullscreen) index = fittingResolution(screen_, settings().resolution, fullscreen = false);
    if (index < 0) return "";  // nothing fits: the stored size is tried, and its own fall-back follows
    const Resolution& used = resolutionAt(index);
    settings().resolution = index;
    settings().fullscreen = fullscreen;
    return problem + ": using " + std::string(used.name) + (fullscreen ? " fullscreen" : " in a window");
}

void MainLoop::rememberStartMode() {
    pending_ = choiceOf(settings().resolution, settings().fullscreen);
    lastGood_ = pending_;
}

int MainLoop::run(LoopClient& client) {
    while (!done_) turn(client);
    return status_;
}

void MainLoop::turn(LoopClient& client) {
    // 1. Nothing to do yet: wait for an event, or until the next frame is due.
    SDL_Event event;
    const std::uint32_t wait = std::min(pacer_.untilNextFrame(client.animation()), client.untilStepDue());
    if (wait > 0 && SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) <= 0) {
        (void)waitForEvent(std::min(wait, maxIdleWaitMs));
    }
    // 2. Every queued event; each one may have changed the picture, and the client says
    // whether one did.
    int handled = 0;
    while (handled < maxEventsPerFrame && SDL_PollEvent(&event)) {
        dispatch(client, event);
        ++handled;
    }
    if (handled > 0) {
        if (client.takePictureChanged()) pacer_.invalidate();
        if (afterEvents) afterEvents();
    }
    if (handled == maxEventsPerFrame) {
        // One line per storm: not again until ten seconds after the last report.
        const Uint32 now = SDL_GetTicks();
        if (!stormReported_ || now - lastStormReport_ >= 10000) {
            std::fprintf(stderr, "Events are arriving faster than they can be handled; drawing between them\n");
            stormReported_ = true;
            lastStormReport_ = now;
        }
    }
    if (status_ != 0) return;  // no window left to draw into
    if (client.step()) pacer_.invalidate();
    // 3. A frame when one is due; the last one after the quit in any case.
    if (done_ || pacer_.untilNextFrame(client.animation()) == 0) drawOneFrame(client);
}

void MainLoop::drawOneFrame(LoopClient& client) {
    // Where the window shows the last frame and just a box of it can change, the frame is
    // drawn within that box and only the box is shown. Outside it the back buffer may hold
    // anything, but the window keeps the last frame.
    const std::optional<PixelBox> part = client.prepareFrame(frameShown_ && partialPresent_.available());
    if (part && (part->width <= 0 || part->height <= 0)) {
        ++unchangedFrames_;  // nothing on the screen changed
        pacer_.frameDrawn();
        return;
    }
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(part->x, part->y, part->width, part->height);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    client.drawFrame();
    bool shownInPart = false;
    if (part) {
        glDisable(GL_SCISSOR_TEST);
        shownInPart = partialPresent_.show(*part);
        if (!shownInPart) {
            // The window cannot take the part: the frame again, whole.
            (void)client.prepareFrame(false);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            client.drawFrame();
        }
    }
    if (shownInPart) {
        ++partFrames_;
    } else {
        SDL_GL_SwapBuffers();
        frameShown_ = true;
    }
    pacer_.frameDrawn();
}

void MainLoop::dispatch(LoopClient& client, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        done_ = true;
        client.handleEvent(event);
        break;
    case SDL_VIDEORESIZE:
        if (status_ == 0) rebuild(client, event);
        break;
    case SDL_USEREVENT:
        handleUserEvent(client, event);
        client.handleEvent(event);
        break;
    default:
        client.handleEvent(event);
        break;
    }
}

void MainLoop::handleUserEvent(LoopClient& client, const SDL_Event& event) {
    const int code = event.user.code;
    if (code == ToggleFullscreen) {
        settings().fullscreen = !settings().fullscreen;
    } else if (code == ApplyResolution) {
        // A size the screen cannot show is not set; the menu says why.
        const Resolution wanted{pending_.name, pending_.width, pending_.height};
        if (!sizeProblem(screen_, wanted, settings().fullscreen).empty()) return;
        SDL_Event resize{};
        resize.type = SDL_VIDEORESIZE;
        resize.resize.w = pending_.width;
        resize.resize.h = pending_.height;
        post(client, resize);
    } else if (isSelectResolution(code)) {
        const int index = code - SelectResolution;
        pending_ = choiceOf(index, false);
        settings().resolution = index;
    }
}

// Events the main thread posts to itself. Should SDL's queue be full, the event is
// handled at once instead of being lost.
void MainLoop::post(LoopClient& client, const SDL_Event& event) {
    SDL_Event copy = event;
    if (SDL_PushEvent(&copy) != 0) dispatch(client, event);
}

bool MainLoop::modeSucceeded(LoopClient& client, int width, int height) {
    lastGood_ = pending_;
    lastGood_.fullscreen = settings().fullscreen;
    fallingBack_ = false;
    ++modeChanges_;
    modeSet();
    client.restoreGL(width, height);
    return true;
}

void MainLoop::rebuild(LoopClient& client, const SDL_Event& event) {
    const int w = event.resize.w;
    const int h = event.resize.h;
    client.destroyGLObjects();
    if (setMode(w, h, settings().fullscreen)) {
        modeSucceeded(client, w, h);
        client.handleEvent(event);
        return;
    }
    std::fprintf(stderr, "Could not get a surface after resize: %s\n", SDL_GetError());

    if (fallingBack_) {
        // The last good mode cannot be set either: one plain window as the last resort.
        fallingBack_ = false;
        const VideoModeChoice safe = choiceOf(0, false);
        std::fprintf(stderr, "Using %s windowed\n", safe.name.c_str());
        settings().fullscreen = false;
        if (setMode(safe.width, safe.height, false)) {
            pending_ = safe;
            settings().resolution = 0;
            client.selectResolutionChoice(safe.name);
            client.setFullscreenChoice(false);
            modeSucceeded(client, safe.width, safe.height);
            return;
        }
        std::fprintf(stderr, "No video mode can be set, not even %s windowed: %s\n", safe.name.c_str(),
                     SDL_GetError());
        status_ = 1;
        done_ = true;
        return;
    }

    std::fprintf(stderr, "Using last known good resolution\n");
    pending_ = lastGood_;
    pending_.fullscreen = false;
    settings().fullscreen = lastGood_.fullscreen;
    if (int index = indexOf(lastGood_.name); index >= 0) settings().resolution = index;
    client.selectResolutionChoice(lastGood_.name);
    client.setFullscreenChoice(lastGood_.fullscreen);
    fallingBack_ = true;
    SDL_Event apply{};
    apply.type = SDL_USEREVENT;
    apply.user.code = ApplyResolution;
    post(client, apply);
}

}  // namespace tarn
