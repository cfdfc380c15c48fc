// The board input's picking, answered from the scene as the game draws it (render/Picking.h),
// for a box of pixels at once: one picking render reads the board plane's depth and the piece
// pass's colours for every pixel within `reach` of the pointer, and later pixels in that box
// are answered from what was read, until the pointer leaves the box or the picture under it
// can differ (another camera, window, board, held or lit piece, or a piece moving). So a
// pointer moving within a square costs no picking render.
//
// Why the answer is the one pickPointer and pickTarget give for the pixel: the box is drawn
// by the same calls as their one pixel (the camera, the plane, the pick shapes and colours),
// only through a larger scissor, and rasterising a pixel does not depend on the scissor, so
// each pixel of the box holds the depth and colour that their own read would have found; the
// board point is unprojected from that depth with the same matrices, and the pixel rules
// (the depth row at height - y, the colour row at height - 1 - y, nothing outside the window)
// are theirs. ScenePickerGLTest compares the two for every pixel of a grid.
//
// Main thread, with the OpenGL context current; like pickBoard it draws into the back buffer,
// which the next frame clears.
#pragma once

#include "app/BoardPicking.h"
#include "app/Match.h"
#include "render/Camera.h"
#include "render/PieceSet.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tarn {

class ScenePicker : public BoardPicking {
public:
    // Pixels from the pointer, across and up, that one picking render answers for.
    static constexpr int reach = 32;

    // Reads the camera from `view` and the pieces from the set and the match's game, as they
    // are at each call (either may be null: then only the board plane is picked).
    ScenePicker(const View& view, const std::unique_ptr<PieceSet>& pieces, Match* const& match)
        : view_(view), pieces_(pieces), match_(match) {}

    PointerHit pointAt(int x, int y) override;
    PointerHit aimAt(int x, int y, Square held, const std::function<bool(Square)>& isTarget) override;

    // Drops what was read: the pieces' lifts can change without a pick in between (a key, a
    // click, a move played), and the key tells only the lit and held squares.
    void forget() { box_.reset(); }
    // Picking renders made so far.
    long renders() const { return renders_; }

private:
    // What the picture under the pointer is drawn from: a box read under another key is not used.
    struct Key {
        double yaw = 0, pitch = 0;
        int viewport[4] = {0, 0, 0, 0};
        Square ignored, lit, selected;
        bool whiteToMove = true;
        std::array<const Piece*, 64> board{};
        bool operator==(const Key&) const = default;
    };
    struct Box {
        Key key;
        int x = 0, y = 0;  // the pointer pixel it was read around, from the top left
        double modelview[16], projection[16];
        int viewport[4];
        std::vector<float> depth;   // (2 reach + 1)^2 pixels, row 0 at the bottom
        std::vector<Square> piece;  // the same pixels
    };
    // The key of the picture now, for a pick that leaves out the piece on `ignored`.
    Key keyNow(Square ignored) const;
    // The box holding pixel (x, y) for the picture now, read afresh when there is none.
    const Box& boxFor(int x, int y, Square ignored);
    void read(int x, int y, const Key& key);
    // The board plane's hit and the piece drawn at pixel (x, y) of the box.
    PointerHit floorAt(const Box& box, int x, int y) const;
    Square pieceAt(const Box& box, int x, int y) const;

    const View& view_;
    const std::unique_ptr<PieceSet>& pieces_;
    Match* const& match_;  // the application's pointer to the turn controller's match
    std::optional<Box> box_;
    bool keyed_ = false;  // box_ was read while the picture stood still, so it holds for its key
    long renders_ = 0;
};

}  // namespace tarn
