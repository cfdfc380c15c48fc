// The layout at every size the game offers and at sizes between and beside them (a little
// wider than 4:3, 16:10, 21:9, portrait), measured on what is drawn: the board with its frame
// and the pieces that may stand on its squares, projected with the game's camera, stay inside
// the window and clear of the move list; the list's numbers, the frame's labels and the caption
// stand at least 10 pixels tall and whole in the window; the background leaves no column
// black. Windows larger than the test's are drawn through a viewport moved so that the part
// looked at falls into the test's window.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "render/Camera.h"
#include "render/Scene.h"
#include "render/Texture.h"
#include "tests/support/GameFont.h"
#include "tests/support/GLWindow.h"
#include "tests/support/SourceDir.h"
#include "ui/BoardCoordinates.h"
#include "ui/MoveListPanel.h"
#include "ui/SceneCaption.h"

namespace tarn {
namespace {

using test::GLWindow;

struct Size {
    int w, h;
};
// The game's list first, then others.
constexpr Size sizes[] = {{640, 480},  {800, 600},  {1024, 768}, {1280, 800},  {1280, 1024}, {1400, 1050},
                          {1600, 1200}, {1920, 1080}, {900, 600},  {1024, 700},  {1152, 864},  {1366, 768},
                          {1440, 900},  {2560, 1080}, {600, 800},  {480, 640}};

constexpr double minTextPixels = 10;

class WindowLayoutGLTest : public test::GameFontGLTest {
protected:
    // The window of that size, with its lower-left corner at (x, y) of the test's window.
    static void windowAt(const Size& s, int x, int y) {
        resizeGL(s.w, s.h);
        glViewport(x, y, s.w, s.h);
    }
    // Rows of the test's window holding a pixel brighter than `threshold` in the box; -1, -1
    // when none.
    static std::pair<int, int> inkRows(int x0, int y0, int x1, int y1, int threshold = 100) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, GLWindow::width - 1), y1 = std::min(y1, GLWindow::height - 1);
        if (x1 < x0 || y1 < y0) return {-1, -1};
        const GLWindow::Box box = GLWindow::brightBox(x0, y0, x1 - x0 + 1, y1 - y0 + 1, threshold);
        return {box.y0, box.y1};
    }
};

// The matrices and viewport in force, to find where a point of the scene falls in the window.
struct Projection {
    GLdouble model[16], projection[16];
    GLint viewport[4];
    static Projection current() {
        Projection p;
        glGetDoublev(GL_MODELVIEW_MATRIX, p.model);
        glGetDoublev(GL_PROJECTION_MATRIX, p.projection);
        glGetIntegerv(GL_VIEWPORT, p.viewport);
        return p;
    }
    bool toWindow(double x, double y, double z, GLdouble& wx, GLdouble& wy) const {
        GLdouble wz;
        return gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz) == GL_TRUE;
    }
};

// Board points that must show and stay clear of the list: the frame's corners and, on every
// square, the box a piece of the tallest kind may fill.
std::vector<std::array<double, 3>> boardPoints() {
    std::vector<std::array<double, 3>> points;
    for (double x : {-0.2, 8.2})
        for (double z : {0.2, -8.2}) points.push_back({x, 0, z});
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            for (double dx : {-0.4, 0.4})
                for (double dz : {-0.4, 0.4})
                    for (double y : {0.0, 1.9}) points.push_back({f + 0.5 + dx, y, -(r + 0.5) + dz});
    return points;
}

TEST_F(WindowLayoutGLTest, TheBoardAndItsPiecesStayInTheWindowAndClearOfTheMoveList) {
    const auto points = boardPoints();
    for (const Size& s : sizes) {
        resizeGL(s.w, s.h);
        const MoveListLayout list = MoveListPanel::layout(s.w, s.h);
        const bool landscape = s.w * 3 >= s.h * 4;
        // Of the game's own sizes, the two wider than 4:3 have room for the list beside the board.
        if (&s < sizes + 8) {
            EXPECT_EQ(list.beside, s.w * 3 > s.h * 4) << s.w << "x" << s.h;
        }
        for (double pitch : {minPitch, 0.0, maxPitch}) {
            for (double yaw : {0.0, 90.0, 180.0, 270.0}) {
                SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " pitch " << pitch << " yaw " << yaw);
                View v;
                v.pitch = pitch;
                v.yaw = yaw;
                applyCamera(v);
                const Projection camera = Projection::current();
                double left = s.w, right = 0;
                int inList = 0, outside = 0;
                for (std::size_t i = 0; i < points.size(); ++i) {
                    const auto& p = points[i];
                    GLdouble wx, wy;
                    ASSERT_TRUE(camera.toWindow(p[0], p[1], p[2], wx, wy));
                    if (i < 4) outside += wx < 0 || wx > s.w || wy < 0 || wy > s.h;  // the frame's corners
                    inList += wx >= list.x && wx <= list.x + list.width && wy >= list.y && wy <= list.y + list.height;
                    left = std::min(left, wx), right = std::max(right, wx);
                }
                EXPECT_EQ(inList, 0) << "points of the board or its pieces under the move list";
                if (pitch == 0) {
                    EXPECT_EQ(outside, 0) << "corners of the frame beyond the window";
                }
                // No sliver: the board takes most of the room it is given.
                const double room = list.beside ? list.x : s.w;
                if (landscape && pitch == 0) {
                    EXPECT_GT(right - left, 0.7 * std::min(room, s.h * 4.0 / 3));
                }
            }
        }
    }
    resizeGL(GLWindow::width, GLWindow::height);
}

TEST_F(WindowLayoutGLTest, TheMoveListsNumbersStandTenPixelsTall) {
    MoveListPanel moves;
    for (int n = 8; n <= 12; ++n) moves.add({n, White, "Nf3"}), moves.add({n, Black, "Qe7"});
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const MoveListLayout l = MoveListPanel::layout(s.w, s.h);
        // The panel's top-left corner at the test window's top-left.
        const int shiftX = -l.x, shiftY = GLWindow::height - (l.y + l.height);
        windowAt(s, shiftX, shiftY);
        glClear(GL_COLOR_BUFFER_BIT);
        moves.draw();
        // The first line's number ("10." beside, "12." in the corner), between its baseline and
        // the line above.
        const int top = GLWindow::height - 1 - int(l.padding);
        const auto [low, high] = inkRows(int(l.padding), top - int(l.lineStep * 1.2), int(l.padding + l.numberWidth), top);
        ASSERT_GE(low, 0) << "no number drawn";
        EXPECT_GE(high - low + 1, minTextPixels);
        EXPECT_GT(low, top - int(l.lineStep * 1.2)) << "the number runs into the next line";
    }
    resizeGL(GLWindow::width, GLWindow::height);
}

TEST_F(WindowLayoutGLTest, EveryLabelOfTheFrameStandsTenPixelsTall) {
    for (const Size& s : sizes) {
        for (double pitch : {minPitch, 0.0, maxPitch}) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " pitch " << pitch);
            View v;
            v.pitch = pitch;
            resizeGL(s.w, s.h);
            applyCamera(v);
            const Projection camera = Projection::current();
            // The digits of the sides, and the letters with ascenders of the near edge.
            struct Label {
                LabelPlace place;
                std::string text;
            };
            std::vector<Label> labels;
            for (int i = 0; i < 8; ++i) {
                labels.push_back({rankLabelPlace(i, true), std::to_string(i + 1)});
                labels.push_back({rankLabelPlace(i, false), std::to_string(i + 1)});
            }
            // Seen from straight above, the near edge may count as the farthest and go unmarked.
            if (pitch < maxPitch)
                for (int file : {1, 3, 5, 7}) labels.push_back({fileLabelPlace(file, true), std::string(1, char('a' + file))});
            for (const Label& label : labels) {
                SCOPED_TRACE(label.text);
                GLdouble wx, wy;
                camera.toWindow(label.place.x, 0.002, label.place.z, wx, wy);
                // That label at the middle of the test's window, alone on black.
                const int shiftX = GLWindow::width / 2 - int(wx), shiftY = GLWindow::height / 2 - int(wy);
                windowAt(s, shiftX, shiftY);
                applyCamera(v);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                drawBoardCoordinates();
                const int reach = 20;
                const auto [low, high] = inkRows(GLWindow::width / 2 - reach / 2, GLWindow::height / 2 - reach,
                                                 GLWindow::width / 2 + reach / 2, GLWindow::height / 2 + reach);
                ASSERT_GE(low, 0) << "no label drawn";
                EXPECT_GE(high - low + 1, minTextPixels);
            }
        }
    }
    resizeGL(GLWindow::width, GLWindow::height);
}

TEST_F(WindowLayoutGLTest, TheCaptionShowsWholeAndClearOfTheMoveList) {
    for (const Size& s : sizes) {
        if (s.w > GLWindow::width) continue;  // the caption stands in the middle of wider windows
        for (const char* text : {"White to move", "Black to move", "Thinking"}) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " " << text);
            windowAt(s, 0, GLWindow::height - s.h);
            glClear(GL_COLOR_BUFFER_BIT);
            drawSceneCaption(text, 1, 1, 1, 1);
            const int top = GLWindow::height - 1, bottom = std::max(0, GLWindow::height - s.h);
            const GLWindow::Box ink = GLWindow::brightBox(0, bottom, s.w, top - bottom + 1, 100);
            ASSERT_FALSE(ink.empty());
            EXPECT_GT(ink.x0, 1) << "cut at the left";
            EXPECT_LT(ink.x1, s.w - 2) << "cut at the right";
            EXPECT_LT(ink.y1, top - 1) << "cut at the top";
            EXPECT_GE(ink.y1 - ink.y0 + 1, minTextPixels);
            const MoveListLayout l = MoveListPanel::layout(s.w, s.h);
            const int listTop = bottom + l.y + l.height, listRight = l.x + l.width;
            if (!l.beside && ink.y0 <= listTop) {
                EXPECT_GT(ink.x0, listRight) << "over the move list";
            }
        }
    }
    resizeGL(GLWindow::width, GLWindow::height);
}

TEST_F(WindowLayoutGLTest, TheBackgroundCoversEveryColumnAndRow) {
    Texture back;
    ASSERT_TRUE(back.load(tarn::test::sourceDir() + "/art/back.jpg"));
    back.upload();
    for (const Size& s : sizes) {
        // Each corner of the window in turn at the test window's corner.
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " corner " << corner);
            const int shiftX = corner % 2 ? GLWindow::width - s.w : 0, shiftY = corner / 2 ? GLWindow::height - s.h : 0;
            windowAt(s, shiftX, shiftY);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawBackground(back);
            const int w = std::min(s.w, GLWindow::width), h = std::min(s.h, GLWindow::height);
            const int x = corner % 2 ? GLWindow::width - w : 0, y = corner / 2 ? GLWindow::height - h : 0;
            const std::vector<std::uint8_t> p = GLWindow::readRegion(x, y, w, h);
            std::vector<bool> column(std::size_t(w), false), row(std::size_t(h), false);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    const std::uint8_t* c = &p[(std::size_t(j) * w + i) * 4];
                    if (c[0] > 2 || c[1] > 2 || c[2] > 2) column[std::size_t(i)] = row[std::size_t(j)] = true;
                }
            EXPECT_EQ(std::count(column.begin(), column.end(), false), 0) << "columns left black";
            EXPECT_EQ(std::count(row.begin(), row.end(), false), 0) << "rows left black";
        }
    }
    back.destroyGL();
    resizeGL(GLWindow::width, GLWindow::height);
}

}  // namespace
}  // namespace tarn
