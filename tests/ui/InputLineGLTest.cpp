// The typed-move line drawn into a real window with the game's font: the reason beside the
// text keeps its size while it fits, and a longer one (a wordy language's) is drawn smaller to
// end inside the window instead of running past its edge.
#include "ui/InputLine.h"

#include <gtest/gtest.h>

#include "tests/support/GameFont.h"

namespace tarn {
namespace {

using test::GLWindow;

class InputLineGLTest : public test::GameFontGLTest {
protected:
    // The columns of the line's ink brighter than the dark bar, left to right.
    static GLWindow::Box ink(const std::string& typed, const std::string& message) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawInputLine(typed, message);
        return GLWindow::brightBox(0, 0, GLWindow::width, int(inputLineHeight * GLWindow::height), 60);
    }
};

TEST_F(InputLineGLTest, AMessageTooLongForTheWindowEndsInsideIt) {
    const GLWindow::Box alone = ink("Nd2", "");
    ASSERT_FALSE(alone.empty());
    const std::string shortMessage = "not a move: xyz";
    const GLWindow::Box fits = ink("Nd2", shortMessage);
    // Drawn at the line's own size, 0.0009 of the window per font pixel.
    const double shortWidth = 0.0009 * textWidth(shortMessage) * GLWindow::width;
    EXPECT_NEAR(fits.x1 - alone.x1, shortWidth + 40 * 0.0009 * GLWindow::width, 0.03 * shortWidth + 4);

    const std::string longMessage = "mehrdeutig: Qab2 \u2014 Q3b2, Qa1b2, Qcb2 oder Qc3b2 eingeben, bitte";
    ASSERT_GT(0.0009 * textWidth(longMessage), 1.0) << "the message must be too long for the window";
    const GLWindow::Box shrunk = ink("Qab2", longMessage);
    // The line keeps a margin of a fiftieth of the window at its right end, as at its left.
    EXPECT_LE(shrunk.x1, int(GLWindow::width * 0.98) + 1) << "the message runs past the line's end";
    EXPECT_GT(shrunk.x1, GLWindow::width * 0.9) << "and still uses the room it has";
}

}  // namespace
}  // namespace tarn
