// The granite board: 64 slightly transparent squares cut from two granite pictures (so the
// mirrored pieces show through), a green highlight that follows the pointer and fades after
// it leaves a square, the last-move arrow and a dark frame in two steps. The application
// object owns one: load on the loading thread, createGL/destroyGL around each OpenGL context
// and drawBoard once per frame on the main thread, hover from input handling on that thread.
#pragma once

#include <GL/gl.h>

#include <array>

#include "render/BoardTheme.h"
#include "render/Texture.h"
#include "render/Tween.h"

namespace tarn {

class GraniteTheme : public BoardTheme {
public:
    // The level a hovered square's overlay is drawn with (its alpha is half of it).
    static constexpr double hoverLevel = 0.7;
    // How long the overlay takes to fade after the pointer leaves its square.
    static constexpr double fadeSeconds = 0.25;

    void drawBoard(const Game& game) override;
    // Square by square only (the grouped squares stay whole).
    bool drawsInParts() const override;
    void drawBase() override;
    void drawBaseDepth() override;
    void drawMarks(const Game& game) override;
    // The squares with a highlight or a fade, and those the last-move arrow spans.
    std::vector<Square> markedSquares(const Game& game) const override;
    // Makes the squares' copy when the camera, the viewport or the pictures have changed
    // since it was made (see below).
    void prepare() override;
    void hover(Square s) override;
    // Reads "black.jpg" then "white.jpg" from the art folder; false, with a message on
    // standard error, at the first that cannot be read.
    bool load() override;
    // Uploads both pictures (whatever was read); true.
    bool createGL() override;
    void destroyGL() override;
    void step() override;
    // A highlight fades (or has just ended and waits for its last step).
    bool animating() const override;

    // The square under the pointer, or an off-board square.
    Square highlighted() const { return highlighted_; }
    // The overlay level of an on-board square: 0 for none, hoverLevel while hovered, between
    // the two while it fades. The fade advances only with step.
    double highlightLevel(Square s) const { return level_[s.file][s.rank]; }

    // RenderSwitches::batchedBoard: the squares grouped by picture, bound twice in all, or
    // square by square with the picture bound for each (the default). squaresCopy: the
    // squares as filtered from their pictures, lit and unblended, copied from the window once
    // the camera has held still for a frame (the default), so that while it stays each square
    // takes every pixel's colour from the copy instead of filtering the picture again; or the
    // squares filtered in every frame. The same pixels.
    // The last drawBoard took its squares from the copy.
    bool drewFromCopy() const { return drewFromCopy_; }

private:
    void drawSquare(int file, int rank, bool highlight);
    void drawSquares(bool highlights);
    void drawHighlight(int file, int rank) const;
    bool copyMatches() const;
    void beginCopiedSquares() const;
    static void endCopiedSquares();

    Texture dark_;   // squares whose file + rank is even (a1 is one)
    Texture light_;  // the others
    Square highlighted_;
    std::array<std::array<double, 8>, 8> level_{};   // [file][rank]
    std::array<std::array<Tween, 8>, 8> fade_;       // [file][rank], each Linear until used
    // The copy twice over, one for the squares of each picture, so that the squares reach
    // the renderer one by one, as they do when filtered.
    GLuint copy_[2] = {0, 0};
    GLfloat copyModelview_[16] = {}, copyProjection_[16] = {};
    GLint copyViewport_[4] = {};
    // The camera of the frame before, to tell a still camera from a moving one.
    GLfloat lastModelview_[16] = {}, lastProjection_[16] = {};
    GLint lastViewport_[4] = {};
    GLuint copyPictures_[2] = {0, 0};
    int copyWidth_ = 0, copyHeight_ = 0;  // powers of two holding the viewport
    bool copying_ = false;                // drawBoard takes the squares from the copy
    bool drewFromCopy_ = false;
};

}  // namespace tarn
