// The move list drawn with the game's font: at the smallest window (640 x 480, the corner
// panel, a move a line) and the largest (1920 x 1080, beside the board, a move pair a row) the
// longest moves stay inside their columns and the numbers and text inside the panel. The 1920 x 1080 window is drawn through
// a viewport shifted so that the panel's right and top parts fall into the test's window.
#include "ui/MoveListPanel.h"

#include <gtest/gtest.h>

#include "tests/support/GameFont.h"
#include "tests/support/GLWindow.h"

namespace tarn {
namespace {

using test::GLWindow;

class MoveListPanelGLTest : public test::GameFontGLTest {
protected:
    // Six rows of the widest moves, numbered up to 100: White's alone, or both sides'.
    static MoveListPanel widest(bool withBlack) {
        MoveListPanel list;
        for (int n = 95; n <= 100; ++n) {
            list.add({n, White, "exd8=Q+"});
            if (withBlack) list.add({n, Black, "Qh4xe1#"});
        }
        return list;
    }
};

TEST_F(MoveListPanelGLTest, TheLongestMovesStayInTheirColumnsAndInThePanel) {
    const struct {
        int w, h;
        int shiftX, shiftY;  // the viewport's origin in the test's window
    } windows[] = {{640, 480, 0, 0}, {1920, 1080, GLWindow::width - 1920, GLWindow::height - 1080}};
    for (const auto& win : windows) {
        SCOPED_TRACE(testing::Message() << win.w << "x" << win.h);
        glViewport(win.shiftX, win.shiftY, win.w, win.h);
        const MoveListLayout l = MoveListPanel::layout(win.w, win.h);
        // The panel in the test window's pixels, and the part of it that the window shows.
        const int x0 = l.x + win.shiftX, x1 = x0 + l.width - 1;
        const int y1 = l.y + l.height - 1 + win.shiftY, y0 = std::max(0, l.y + win.shiftY);
        ASSERT_GE(x0, 0);
        ASSERT_LT(y1, GLWindow::height);
        const double blackColumn = x0 + l.padding + l.numberWidth + l.moveWidth;
        for (bool withBlack : {false, true}) {
            SCOPED_TRACE(withBlack ? "both moves" : "White's move only");
            glClear(GL_COLOR_BUFFER_BIT);
            widest(withBlack).draw();
            // Text is bright; the panel's ground and edge are not.
            const GLWindow::Box text = GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, 128);
            ASSERT_FALSE(text.empty());
            EXPECT_GT(text.x0, x0 + 1);
            EXPECT_LT(text.x1, x1 - 1);
            EXPECT_GT(text.y0, y0 + 1);
            EXPECT_LT(text.y1, y1 - 1);
            // Beside the board, Black's move in a column of its own; in the corner one move a line.
            if (l.beside && !withBlack) {
                EXPECT_LT(text.x1, blackColumn - 2) << "White's move runs into Black's column";
            } else if (l.beside) {
                EXPECT_GT(text.x1, blackColumn);
            }
        }
    }
}

TEST_F(MoveListPanelGLTest, AnEmptyListDrawsItsPanelOnly) {
    glClear(GL_COLOR_BUFFER_BIT);
    MoveListPanel().draw();
    EXPECT_TRUE(GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, 128).empty());
    const MoveListLayout l = MoveListPanel::layout(GLWindow::width, GLWindow::height);
    const GLWindow::Box ground = GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, 3);
    EXPECT_EQ(ground.x0, l.x);
    EXPECT_EQ(ground.y1, l.y + l.height - 1);
}

}  // namespace
}  // namespace tarn
