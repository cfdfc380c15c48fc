// Real X input (sent with xdotool) to the window that MainLoop opens, on either SDL 1.2
// provider (classic SDL or sdl12-compat, see ./test): the key symbols that the menus and the
// application act on, with their Unicode values, and the right-button drag that turns the
// board (cursor hidden and input grabbed while it lasts, relative motion added up, the pointer
// warped back on release).
#include "app/MainLoop.h"

#include "app/Settings.h"

#include <gtest/gtest.h>

// After GoogleTest: the X11 headers that this one brings in define None and Bool as macros.
#include <SDL/SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tarn;

namespace {

// The X window that SDL draws into: pointer coordinates relative to it are SDL's.
unsigned long drawingWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWMInfo(&info) == 1 ? info.info.x11.window : 0;
}

// Runs xdotool with the arguments; its warnings about input focus go nowhere.
bool xdotool(const std::string& args) {
    // xdotool must not inherit the sanitizer runtime that the instrumented pass preloads here:
    // its leak report at exit would turn every call into a failure.
    return std::system(("env -u LD_PRELOAD xdotool " + args + " 2>/dev/null >/dev/null").c_str()) == 0;
}

// The pointer position relative to the drawing window, as the X server has it.
bool pointerInWindow(int& x, int& y) {
    // Without the sanitizer runtime that the instrumented pass preloads into this program.
    const std::string command = "unset LD_PRELOAD; xdotool getmouselocation --shell 2>/dev/null; xwininfo -id " +
                                std::to_string(drawingWindow()) + " | grep 'Absolute upper-left'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    int px = -1, py = -1, wx = -1, wy = -1;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        std::sscanf(line, "X=%d", &px);
        std::sscanf(line, "Y=%d", &py);
        std::sscanf(line, "  Absolute upper-left X: %d", &wx);
        std::sscanf(line, "  Absolute upper-left Y: %d", &wy);
    }
    ::pclose(pipe);
    x = px - wx, y = py - wy;
    return px >= 0 && wx >= 0;
}

class PointerAndKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings() = Settings{};
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
        ASSERT_NE(drawingWindow(), 0u);
        for (int i = 0; i < 5; ++i) SDL_GL_SwapBuffers();  // mapped and shown
        // Keys go to the window under the pointer when there is no window manager. The pointer
        // leaves first, since --sync waits for a movement and the pointer may be there already.
        ASSERT_TRUE(xdotool("mousemove 0 0"));
        ASSERT_TRUE(xdotool("mousemove --sync --window " + std::to_string(drawingWindow()) + " 150 120"));
        collect(200);
        events.clear();
    }
    void TearDown() override {
        SDL_WM_GrabInput(SDL_GRAB_OFF);
        SDL_ShowCursor(SDL_ENABLE);
        SDL_Quit();
    }
    // Takes events for `ms` milliseconds, or until `count` events of `type` have arrived.
    void collect(int ms, Uint8 type = 0, std::size_t count = 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) events.push_back(e);
            if (count && of(type).size() >= count) return;
            SDL_Delay(5);
        }
    }
    std::vector<SDL_Event> of(Uint8 type) const {
        std::vector<SDL_Event> out;
        for (const SDL_Event& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    MainLoop loop;
    std::vector<SDL_Event> events;
};

// The keys the game acts on (Escape, Return and the arrows in the menus), and the Unicode
// values of printable keys: both providers give the same symbols and, with Unicode on, the
// same characters, shifted ones included.
TEST_F(PointerAndKeysTest, KeySymbolsAndUnicodeAreTheSameOnBothProviders) {
    SDL_EnableUNICODE(1);
    struct Case {
        const char* key;
        SDLKey sym;
        Uint16 unicode;
    };
    const Case cases[] = {
        {"Escape", SDLK_ESCAPE, 27}, {"Return", SDLK_RETURN, 13}, {"Up", SDLK_UP, 0},
        {"Down", SDLK_DOWN, 0},      {"Left", SDLK_LEFT, 0},      {"Right", SDLK_RIGHT, 0},
        {"a", SDLK_a, 'a'},          {"shift+a", SDLK_a, 'A'},    {"space", SDLK_SPACE, ' '},
        {"1", SDLK_1, '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        events.clear();
        ASSERT_TRUE(xdotool(std::string("key ") + c.key));
        collect(2000, SDL_KEYUP, c.sym == SDLK_a && c.unicode == 'A' ? 2 : 1);
        std::vector<SDL_Event> downs;
        for (const SDL_Event& e : of(SDL_KEYDOWN))
            if (e.key.keysym.sym != SDLK_LSHIFT && e.key.keysym.sym != SDLK_RSHIFT) downs.push_back(e);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].key.keysym.sym, c.sym);
        EXPECT_EQ(downs[0].key.keysym.unicode, c.unicode);
        EXPECT_EQ(bool(downs[0].key.keysym.mod & KMOD_SHIFT), c.unicode == 'A');
    }
}

// The drag that turns the board: on the right button the cursor is hidden and input grabbed
// (sdl12-compat turns the two together into SDL 2's relative mouse mode); while grabbed,
// every motion carries the pointer's travel in xrel and yrel, with no jump at the start; on
// release the cursor comes back, the grab ends and the pointer is warped back to where the
// drag began.
TEST_F(PointerAndKeysTest, GrabbedDragReportsRelativeMotionAndTheWarpReturnsThePointer) {
    ASSERT_TRUE(xdotool("mousedown 3"));
    collect(2000, SDL_MOUSEBUTTONDOWN, 1);
    ASSERT_EQ(of(SDL_MOUSEBUTTONDOWN).size(), 1u);
    const SDL_MouseButtonEvent press = of(SDL_MOUSEBUTTONDOWN)[0].button;
    EXPECT_EQ(press.button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(press.x, 150);
    EXPECT_EQ(press.y, 120);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_WM_GrabInput(SDL_GRAB_ON);
    EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_ON);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    collect(100);
    events.clear();

    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(xdotool("mousemove_relative -- 30 -7"));
        collect(50);
    }
    ASSERT_TRUE(xdotool("mouseup 3"));
    collect(2000, SDL_MOUSEBUTTONUP, 1);
    int dx = 0, dy = 0, largest = 0;
    for (const SDL_Event& e : events) {
        if (e.type == SDL_MOUSEBUTTONUP) break;
        if (e.type != SDL_MOUSEMOTION) continue;
        dx += e.motion.xrel, dy += e.motion.yrel;
        largest = std::max({largest, std::abs(int(e.motion.xrel)), std::abs(int(e.motion.yrel))});
    }
    EXPECT_EQ(dx, 180);
    EXPECT_EQ(dy, -42);
    EXPECT_LE(largest, 30);
    ASSERT_EQ(of(SDL_MOUSEBUTTONUP).size(), 1u);
    EXPECT_EQ(of(SDL_MOUSEBUTTONUP)[0].button.button, SDL_BUTTON_RIGHT);

    // In the order the application ends the drag.
    SDL_ShowCursor(SDL_ENABLE);
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_WarpMouse(press.x, press.y);
    events.clear();
    collect(300);
    int x = -1, y = -1;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 120);
    ASSERT_TRUE(pointerInWindow(x, y));
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 120);
    // The warp arrives as motion ending where the drag began; its xrel and yrel differ between
    // the providers, which is harmless, since motion is only added up while the board turns.
    const std::vector<SDL_Event> motion = of(SDL_MOUSEMOTION);
    ASSERT_FALSE(motion.empty());
    EXPECT_EQ(motion.back().motion.x, 150);
    EXPECT_EQ(motion.back().motion.y, 120);
}

}  // namespace
