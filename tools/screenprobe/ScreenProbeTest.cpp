// screenprobe against windows made here, on an X server of the test's own (the test lists
// every window of the screen): its lists must be what the tools the whole-program tests used
// before gave (xwininfo, xdotool, xprop), and its figures what the colours make them.
// The program's path comes in SCREENPROBE.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool, ...) would meet its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Result {
    std::string out;
    int status = -1;
};

Result run(const std::string& command) {
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string probe(const std::string& arguments) {
    const char* path = std::getenv("SCREENPROBE");
    return std::string("'") + (path ? path : "screenprobe") + "' " + arguments;
}

std::string hex(Window window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

class ScreenProbe : public testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display";
        root = DefaultRootWindow(display);
    }
    void TearDown() override {
        if (!display) return;
        // Gone before the next test lists the screen's windows.
        for (const Window window : made) XDestroyWindow(display, window);
        XSync(display, False);
        XCloseDisplay(display);
    }
    Window make(Window parent, int x, int y, unsigned width, unsigned height, unsigned border, bool mapped,
                unsigned long background = 0) {
        const Window window = XCreateSimpleWindow(display, parent, x, y, width, height, border, 0, background);
        if (mapped) XMapWindow(display, window);
        if (parent == root) made.push_back(window);
        return window;
    }
    void name(Window window, const char* title) { XStoreName(display, window, title); }
    Display* display = nullptr;
    Window root = 0;
    std::vector<Window> made;  // top windows
};

// What GameDriver.sh ran before screenprobe had the list: every window one level below a top
// window, each with the figures of its own xwininfo.
const char* xwininfoList =
    "xwininfo -root -tree 2>/dev/null | awk '/^        0x/ {print $1}' | while read -r id; do\n"
    "  echo \"$id $(xwininfo -id \"$id\" 2>/dev/null | awk '/Absolute upper-left X:/ {x = $4} "
    "/Absolute upper-left Y:/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2} /Map State:/ {m = $3} "
    "END {print m, x, y, w, h}')\"\n"
    "done";

TEST_F(ScreenProbe, WindowsListsTheWindowsBelowTheTopOnesAsXwininfoDoes) {
    // A: mapped, border 2, with a bordered child (which has a child of its own, two levels
    // down: not listed), an unmapped one and one that overhangs A's top left.
    const Window a = make(root, 30, 40, 300, 200, 2, true);
    const Window a1 = make(a, 10, 20, 50, 60, 3, true);
    make(a1, 1, 1, 5, 5, 0, true);
    const Window a2 = make(a, 100, 100, 20, 20, 0, false);
    const Window a3 = make(a, -5, -7, 400, 30, 0, true);
    // B: unmapped, so its mapped child is not viewable. C: no child, partly off the screen.
    // D: a child that fills it, at a negative place.
    const Window b = make(root, 500, 100, 80, 80, 0, false);
    const Window b1 = make(b, 4, 4, 10, 10, 1, true);
    make(root, -20, 900, 100, 300, 0, true);
    const Window d = make(root, -40, -30, 100, 100, 1, true);
    const Window d1 = make(d, 0, 0, 100, 100, 0, true);
    XRaiseWindow(display, a);  // A uppermost: A, D, C, B from the top
    XSync(display, False);

    const Result listed = run(probe("windows"));
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, hex(a3) + " IsViewable 27 35 400 30\n" +   // A's inside starts at 32, 42
                              hex(a2) + " IsUnMapped 132 142 20 20\n" +  //
                              hex(a1) + " IsViewable 42 62 50 60\n" +    //
                              hex(d1) + " IsViewable -39 -29 100 100\n" +  //
                              hex(b1) + " IsUnviewable 504 104 10 10\n");
    EXPECT_EQ(listed.out, run(xwininfoList).out);

    // Restacked and moved: the list follows.
    XLowerWindow(display, a);
    XMoveWindow(display, d, 600, 500);
    XUnmapWindow(display, a1);
    XSync(display, False);
    const Result again = run(probe("windows"));
    EXPECT_EQ(again.out, run(xwininfoList).out);
    EXPECT_EQ(again.out.rfind(hex(d1) + " IsViewable 601 501 100 100\n", 0), 0u) << again.out;
    EXPECT_NE(again.out.find(hex(a1) + " IsUnMapped "), std::string::npos) << again.out;
}

TEST_F(ScreenProbe, TitledFindsTheWindowXdotoolFinds) {
    const std::string pattern = "'^Tarn Chess 1.0$'";
    const std::string xdotool = "xdotool search --onlyvisible --name " + pattern + " 2>/dev/null | head -1";
    EXPECT_EQ(run(probe("titled " + pattern)).status, 1) << "no such window yet";
    EXPECT_EQ(run(probe("titled " + pattern)).out, "");

    // Not viewable: an unmapped top window of the name. Viewable: a child named in other
    // letters (the pattern ignores case, and its dot is any character) inside a top window, and
    // a top window with a fixed size in its size hints.
    const Window hidden = make(root, 0, 0, 50, 50, 0, false);
    name(hidden, "Tarn Chess 1.0");
    const Window holder = make(root, 200, 100, 300, 300, 0, true);
    const Window inner = make(holder, 10, 10, 64, 48, 2, true);
    name(inner, "TARN chess 1x0");
    const Window top = make(root, 240, 212, 800, 600, 0, true);
    name(top, "Tarn Chess 1.0");
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = 800;
    hints.min_height = hints.max_height = 600;
    XSetWMNormalHints(display, top, &hints);
    XSync(display, False);

    // Top windows come before their children, whatever the stacking.
    Result found = run(probe("titled " + pattern));
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, hex(top) + " 240 212 800 600 min-size\n");
    EXPECT_EQ(std::stoul(run(xdotool).out), top);
    EXPECT_NE(run("xprop -id " + hex(top) + " WM_NORMAL_HINTS").out.find("program specified minimum size"),
              std::string::npos);

    // A fullscreen window of SDL 2 has no such hint.
    hints.flags = PSize;
    XSetWMNormalHints(display, top, &hints);
    XSync(display, False);
    EXPECT_EQ(run(probe("titled " + pattern)).out, hex(top) + " 240 212 800 600 none\n");

    // With the top window gone from the screen, the child is the first viewable match.
    XUnmapWindow(display, top);
    XSync(display, False);
    found = run(probe("titled " + pattern));
    EXPECT_EQ(found.out, hex(inner) + " 210 110 64 48 none\n");
    EXPECT_EQ(std::stoul(run(xdotool).out), inner);

    EXPECT_EQ(run(probe("titled '(' 2>/dev/null")).status, 2) << "a pattern that does not compile is bad usage";
}

// The figures of a box, for a red window on a black one (the screen's own background is a
// weave); a box off the screen gives status 1.
TEST_F(ScreenProbe, FiguresOfABoxOfOneColour) {
    const Window black = make(root, 80, 40, 100, 60, 0, true, 0x000000);
    make(black, 20, 10, 40, 30, 0, true, 0xff0000);  // at 100, 50 on the 24-bit screen
    XSync(display, False);
    EXPECT_EQ(run(probe("100 50 40 30 max")).out, "255\n");
    EXPECT_EQ(run(probe("100 50 40 30 grey-min")).out, "54\n");  // 0.212656 * 255
    EXPECT_EQ(run(probe("100 50 40 30 grey-stddev")).out, "0\n");
    EXPECT_EQ(run(probe("90 50 40 30 count 'r>0.5' 'g<0.1'")).out, "900\n");  // 30 x 30 of the box are red
    EXPECT_EQ(run(probe("90 50 20 30 grey-min-quarter")).out, "0\n");     // its left half is black
    const Result off = run(probe("2000 2000 10 10 max"));
    EXPECT_EQ(off.status, 1);
    EXPECT_EQ(off.out, "");
    EXPECT_EQ(run(probe("1 2 3 max extra 2>/dev/null")).status, 2);
}

}  // namespace
