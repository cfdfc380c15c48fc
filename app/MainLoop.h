// The window and the event loop of the main thread. MainLoop opens the OpenGL window in
// the stored video mode, hands every event and one frame per loop turn to its client (the
// application object), reacts itself to the resolution and fullscreen codes, and rebuilds
// the video mode on SDL_VIDEORESIZE with a fall-back to the last mode that worked. Frames are
// drawn only when the picture can change (FramePacer). Everything here runs on the main
// thread only.
#pragma once

#include <SDL/SDL.h>

#include "app/FramePacer.h"
#include "app/ScreenFit.h"
#include "render/PartialPresent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tarn {

// What the main loop asks of the application around events, frames and mode changes.
class LoopClient {
public:
    virtual ~LoopClient() = default;
    virtual bool handleEvent(const SDL_Event& event) = 0;
    // Asked after a turn's events: whether any event handled since the last call can have
    // changed what the window shows (a pointer moving within a square with nothing held does
    // not). The loop draws no frame for events that changed nothing.
    virtual bool takePictureChanged() { return true; }
    // Asked before each frame, before the buffers are cleared: moves the picture on to the
    // clock's time and answers the one box of the window that the frame can change from the
    // frame shown before; none for the whole window, a box of no size for nothing (then no
    // frame is drawn or shown). Asked with partAllowed false, none: the window does not show
    // the last frame whole (a new mode) or cannot show a part.
    virtual std::optional<PixelBox> prepareFrame(bool /*partAllowed*/) { return std::nullopt; }
    // Draws the frame prepared (or, without prepareFrame, a whole one): with a box, the loop
    // has set the scissor box to it and cleared within it, and shows only the box.
    virtual void drawFrame() = 0;
    // What the picture does by itself before the next event; the loop draws no frame while
    // it is None and nothing has happened. A client that cannot tell keeps drawing.
    virtual Animation animation() const { return Animation::Smooth; }
    // Time-bound work that may change the picture with no frame due (a clock's flag): asked
    // once every loop turn, after the events; true when the picture changed.
    virtual bool step() { return false; }
    // The milliseconds until such work is next due (the loop wakes no later), or noFrame.
    virtual std::uint32_t untilStepDue() const { return FramePacer::noFrame; }
    // Deletes every OpenGL object while the current context still exists.
    virtual void destroyGLObjects() = 0;
    // After a new video mode was set: viewport and projection, fixed GL state, the
    // application's GL objects and the fonts, all made again from what is kept in memory.
    virtual void restoreGL(int width, int height) = 0;
    virtual void selectResolutionChoice(const std::string& name) = 0;
    virtual void setFullscreenChoice(bool on) = 0;
};

struct VideoModeChoice {
    int width = 0;
    int height = 0;
    std::string name;
    bool fullscreen = false;
};

class MainLoop {
public:
    // Start-up steps 3 to 8: SDL video, the video query, the base flags, double buffer and
    // stencil, caption and the first mode from the Settings. A stored size that does not fit
    // the screen (ScreenFit.h) gives way to the largest one of the list that does and lies
    // within it, with a line on standard error ("1600x1200 does not fit this 1920x1080
    // screen: using 1400x1050 in a window", once that size is set), which the Settings then
    // hold. A stored mode that cannot be
    // set gives way to the default window ("Video mode set failed: " with SDL's error, then
    // "Using 800x600 in a window"), which the Settings then hold. On failure writes the
    // message ("Video initialization failed: ", "Video query failed: ", "Video mode set
    // failed: ") with SDL's error and returns false, the Settings unchanged; the caller ends
    // with status 1.
    bool openWindow(std::uint32_t extraInitFlags = 0);

    // Pending and last known good resolution := the stored one (start-up step 16).
    void rememberStartMode();

    // Runs until SDL_QUIT has been handled; returns the process status: 0, or 1 when no
    // video mode at all could be set any more.
    int run(LoopClient& client);

    // One loop turn: a wait until an event arrives or a frame is due (at most maxIdleWaitMs),
    // every queued event, then one frame if one is due. Exposed for tests.
    // Events that keep arriving faster than they are handled would hold the frame back for
    // ever; after maxEventsPerFrame events the frame is drawn and the rest waits for the
    // next turn (reported on standard error at most once every ten seconds).
    void turn(LoopClient& client);
    static constexpr int maxEventsPerFrame = 1000;
    // The longest wait of a turn: the client is asked again what moves at least this often.
    static constexpr std::uint32_t maxIdleWaitMs = 100;

    bool done() const { return done_; }
    std::uint32_t baseFlags() const { return baseFlags_; }
    const VideoModeChoice& pending() const { return pending_; }
    const VideoModeChoice& lastGood() const { return lastGood_; }
    // The screen as it was before the first mode was set. ApplyResolution does nothing for a
    // size that does not fit it.
    const ScreenModes& screen() const { return screen_; }
    void setScreen(const ScreenModes& screen) { screen_ = screen, screenKnown_ = true; }
    int modeChanges() const { return modeChanges_; }
    const FramePacer& pacer() const { return pacer_; }
    // Whether the driver granted swap control (the swap waits for the display).
    bool swapControl() const { return swapControl_; }
    // Frames drawn and shown only within the box the client prepared, and frames due that
    // changed nothing on the screen (not drawn at all).
    long partFrames() const { return partFrames_; }
    long unchangedFrames() const { return unchangedFrames_; }

    // Called after every turn that handled events (the program writes changed settings back
    // there); empty, as in tests, for nothing.
    std::function<void()> afterEvents;

    // The call that sets a video mode; tests replace it to make modes fail.
    using SetVideoModeFunction = SDL_Surface* (*)(int width, int height, int bpp, Uint32 flags);
    SetVideoModeFunction setVideoMode = SDL_SetVideoMode;

private:
    std::string fitStoredSize();
    void dispatch(LoopClient& client, const SDL_Event& event);
    void handleUserEvent(LoopClient& client, const SDL_Event& event);
    void rebuild(LoopClient& client, const SDL_Event& event);
    bool modeSucceeded(LoopClient& client, int width, int height);
    void modeSet();
    void drawOneFrame(LoopClient& client);
    void post(LoopClient& client, const SDL_Event& event);
    SDL_Surface* setMode(int width, int height, bool fullscreen);

    bool done_ = false;
    int status_ = 0;
    std::uint32_t baseFlags_ = 0;
    VideoModeChoice pending_;
    VideoModeChoice lastGood_;
    ScreenModes screen_;
    bool screenKnown_ = false;  // set by openWindow or setScreen
    bool fallingBack_ = false;  // the last rebuild failed; the next one sets the last good mode
    int modeChanges_ = 0;
    bool stormReported_ = false;
    bool swapControl_ = false;
    FramePacer pacer_;
    PartialPresent partialPresent_;
    bool frameShown_ = false;  // the window shows a whole frame of this mode (or parts over one)
    long partFrames_ = 0, unchangedFrames_ = 0;
    Uint32 lastStormReport_ = 0;
};

inline constexpr const char* windowCaption = "Tarn Chess 1.0";

}  // namespace tarn
