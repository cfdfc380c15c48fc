// The granite board: 64 slightly transparent squares cut from two granite pictures (so the
// mirrored pieces show through), a green highlight that follows the pointer and fades after
// it leaves a square, the last-move arrow and a dark frame in two steps. The application
// object owns one: load on the loading thread, createGL/destroyGL around each OpenGL context
// and drawBoard once per frame on the main thread, hover from input handling on that thread.
#pragma once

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

    using BoardTheme::drawBoard;
    void drawBoard(const Game& game, const BoardMarks& marks, bool historyArrows, const KeptSquares* kept) const override;
    void drawSquares() const override;
    // The dark squares' picture, then the light squares'.
    std::array<GLuint, 2> pictures() const override;
    // The squares' overlay levels.
    BoardMarks marks() const override;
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

private:
    void drawSquare(int file, int rank, double level, const KeptSquares* kept) const;

    Texture dark_;   // squares whose file + rank is even (a1 is one)
    Texture light_;  // the others
    Square highlighted_;
    std::array<std::array<double, 8>, 8> level_{};   // [file][rank]
    std::array<std::array<Tween, 8>, 8> fade_;       // [file][rank], each Linear until used
};

}  // namespace tarn
