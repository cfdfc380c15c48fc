// The game's font as the loading screen registers it ("sans", fonts/CHAUCER.TTF at 32 points),
// for the tests that draw text.
#pragma once

#include "tests/support/GLWindow.h"
#include "tests/support/SourceDir.h"
#include "ui/FontRegistry.h"

namespace tarn::test {

inline bool addGameFont() { return addFont("sans", sourceDir() + "/fonts/CHAUCER.TTF", 32); }

// A test in the OpenGL window with the game's font registered.
class GameFontGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(addGameFont());
    }
};

}  // namespace tarn::test
