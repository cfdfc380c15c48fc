// The sizes of the game's list that a screen can show: in a window a size within the screen,
// fullscreen one within a mode the screen lists (or any where SDL takes any); the size used
// for a stored one that does not fit; and the lines that say why.
#include "app/ScreenFit.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

constexpr int index1600 = 6, index1400 = 5, index1920 = 7, index1280x1024 = 4, index1024 = 2;

TEST(ScreenFitTest, SizesFitTheScreenInAWindowAndItsModesFullscreen) {
    const ScreenModes hd{1920, 1080, false, {{1920, 1080}}};
    const ScreenModes sxga{1280, 1024, false, {{1280, 1024}, {1024, 768}, {800, 600}}};
    const ScreenModes anyMode{1920, 1080, true, {}};
    const ScreenModes noFullscreen{1920, 1080, false, {}};
    const ScreenModes unknown{};
    const struct {
        const ScreenModes* screen;
        int index;
        bool fullscreen;
        bool fits;
    } cases[] = {
        {&hd, index1600, false, false},      // 1200 rows on a 1080-row screen
        {&hd, index1920, false, true},       // exactly the screen: nothing else allowed for
        {&hd, index1400, false, true},
        {&hd, index1600, true, false},
        {&hd, index1024, true, true},        // within the one mode
        {&sxga, index1400, false, false},    // wider than the screen
        {&sxga, index1280x1024, true, true},
        {&sxga, 3, true, true},              // 1280x800 lies within the 1280x1024 mode
        {&sxga, index1920, true, false},
        {&anyMode, index1600, true, true},
        {&anyMode, index1600, false, false},
        {&noFullscreen, 0, true, false},
        {&unknown, index1920, false, true},
        {&unknown, index1920, true, true},
    };
    for (const auto& c : cases) {
        const Resolution& r = resolutionAt(c.index);
        SCOPED_TRACE(testing::Message() << r.name << (c.fullscreen ? " fullscreen" : " windowed") << " on "
                                        << c.screen->width << "x" << c.screen->height);
        const bool fits = sizeProblem(*c.screen, r, c.fullscreen).empty();
        EXPECT_EQ(fits, c.fits) << sizeProblem(*c.screen, r, c.fullscreen);
        EXPECT_EQ(sizeNote(*c.screen, r, c.fullscreen).empty(), fits);
    }
    EXPECT_EQ(sizeProblem(hd, resolutionAt(index1600), false), "1600x1200 does not fit this 1920x1080 screen");
    EXPECT_EQ(sizeProblem(hd, resolutionAt(index1600), true), "This 1920x1080 screen has no 1600x1200 fullscreen mode");
    EXPECT_EQ(sizeNote(hd, resolutionAt(index1600), false), "Too large for this 1920x1080 screen");
    EXPECT_EQ(sizeNote(hd, resolutionAt(index1600), true), "Not a fullscreen mode of this screen");
}

TEST(ScreenFitTest, AStoredSizeThatDoesNotFitGivesWayToTheLargestWithinItThatDoes) {
    const ScreenModes hd{1920, 1080, false, {{1920, 1080}}};
    const ScreenModes small{1024, 768, false, {{1024, 768}}};
    const ScreenModes tiny{600, 400, false, {}};
    EXPECT_EQ(fittingResolution(hd, index1600, false), index1400);  // not the wider 1920x1080
    EXPECT_EQ(fittingResolution(hd, index1400, false), index1400);  // a size that fits stays
    EXPECT_EQ(fittingResolution(hd, index1600, true), index1400);   // within the one mode
    EXPECT_EQ(fittingResolution(small, index1920, false), index1024);
    EXPECT_EQ(fittingResolution(small, 3, false), index1024);  // 1280x800: 1024x768 is within it
    EXPECT_EQ(fittingResolution(tiny, 1, false), -1);          // none fits
    EXPECT_EQ(fittingResolution(tiny, 1, true), -1);
}

}  // namespace
}  // namespace tarn
