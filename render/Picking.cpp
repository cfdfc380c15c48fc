// The piece picking pass: flat colours that name squares, drawn without lighting, blending,
// dithering or texture so the pixel read back is exactly the colour given.
#include "render/Picking.h"

#include <GL/gl.h>

namespace tarn {

// The id is split as three low bits, three middle bits and the rest. Index 12 gives id 13, so red
// is 5 * 32 + 16 = 176, green 1 * 32 + 16 = 48 and blue 32.
void pickColour(Square s, unsigned char rgb[3]) {
    const int id = s.index() + 1;  // 0 is the background
    rgb[0] = static_cast<unsigned char>((id & 7) * 32 + 16);
    rgb[1] = static_cast<unsigned char>(((id >> 3) & 7) * 32 + 16);
    rgb[2] = static_cast<unsigned char>(((id >> 6) & 3) * 64 + 32);
}

Square squareOfPickColour(const unsigned char rgb[3]) {
    // Integer division drops the offset within a step, so a channel that comes back slightly off
    // still decodes: 176, 48, 32 gives 5 + 8 + 0 = 13, index 12.
    const int id = rgb[0] / 32 + (rgb[1] / 32) * 8 + (rgb[2] / 64) * 64;
    if (id < 1 || id > 64) return Square();
    return Square(id - 1);
}

void drawPickingShapes(const View& view, const PickShapes& drawShapes, Square ignored) {
    // glClear obeys both write masks, so they must be open before it.
    glColorMask(1, 1, 1, 1);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DITHER);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    applyCamera(view);
    drawShapes([ignored](Square s) {
        // The masks are set anew for each piece, or those after the ignored one would stay undrawn
        // too.
        const bool drawn = !(ignored.onBoard() && s == ignored);
        glColorMask(drawn, drawn, drawn, drawn);
        glDepthMask(drawn ? GL_TRUE : GL_FALSE);
        unsigned char rgb[3];
        pickColour(s, rgb);
        glColor3ub(rgb[0], rgb[1], rgb[2]);
    });
}

Square pickPiece(const View& view, const PickShapes& drawShapes, Square ignored) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The pointer counts rows from the top, OpenGL from the bottom: in a viewport 600 high, row 0
    // becomes 599.
    const GLint x = view.pointerX, y = viewport[3] - 1 - view.pointerY;
    if (x < 0 || y < 0 || x >= viewport[2] || y >= viewport[3]) return Square();

    // These groups include the write masks and clear colour that drawPickingShapes changes.
    glPushAttrib(GL_ENABLE_BIT | GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_CURRENT_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0] + x, viewport[1] + y, 1, 1);  // only the pointer's pixel is drawn
    drawPickingShapes(view, drawShapes, ignored);
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(viewport[0] + x, viewport[1] + y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glPopAttrib();
    return squareOfPickColour(pixel);
}

void pickPointer(View& view, const PickShapes& drawShapes) {
    pickBoard(view);
    if (const Square piece = pickPiece(view, drawShapes); piece.onBoard()) view.hoveredSquare = piece;
}

void pickTarget(View& view, const PickShapes& drawShapes, Square held,
                const std::function<bool(Square)>& isTarget) {
    pickBoard(view);
    const Square floor = view.hoveredSquare;
    const Square piece = pickPiece(view, drawShapes, held);
    // A non-target piece yields only to a target square behind it; with the floor off the board,
    // the piece wins.
    if (piece.onBoard() && (isTarget(piece) || !(floor.onBoard() && isTarget(floor))))
        view.hoveredSquare = piece;
}

}  // namespace tarn
