// What the window shows, read from the X server: after a swap, or after part of a frame was
// copied to the window (PartialPresent), the drawing buffers no longer tell. Xlib stays out of
// this header, so that tests including it can be compiled together with others.
#pragma once

#include <cstdint>
#include <vector>

namespace tarn::test {

// RGBA bytes (alpha 255) of the window behind the current OpenGL context, `width` x `height`
// from its bottom left, rows from the bottom up as glReadPixels gives them; empty if the
// window cannot be read. Waits for the X server to finish what it was sent first.
std::vector<std::uint8_t> readWindowImage(int width, int height);

// Gives the window behind the current OpenGL context a new size at the X server, behind the
// program's back (no new video mode), and waits until the server has done it.
void resizeWindow(int width, int height);

}  // namespace tarn::test
