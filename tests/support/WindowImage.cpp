/*
 * Finds the X window through the current GLX context, so both functions need a context current on
 * the calling thread and otherwise return at once.
 */
#include "tests/support/WindowImage.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarn::test {

std::vector<std::uint8_t> readWindowImage(int width, int height) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return {};
    // Finishes the GL drawing and has the server process earlier requests, so that the copy below
    // holds the last frame.
    glFinish();
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        // X counts rows from the top, so image row 0 goes to the last output row, height - 1.
        std::uint8_t* row = &pixels[std::size_t(height - 1 - y) * std::size_t(width) * 4];
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // The shift is the mask's count of trailing zero bits: a mask of 0xff0000 shifts by
            // 16.
            row[4 * x] = std::uint8_t((p & image->red_mask) >> __builtin_ctzl(image->red_mask));
            row[4 * x + 1] = std::uint8_t((p & image->green_mask) >> __builtin_ctzl(image->green_mask));
            row[4 * x + 2] = std::uint8_t((p & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
            row[4 * x + 3] = 255;
        }
    }
    XDestroyImage(image);
    return pixels;
}

void resizeWindow(int width, int height) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return;
    XResizeWindow(display, window, unsigned(width), unsigned(height));
    XSync(display, False);
}

}  // namespace tarn::test
