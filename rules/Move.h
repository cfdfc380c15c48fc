// A move (from, to, the moving piece, the promotion kind) and the fixed-capacity list that
// move generation returns. Castling is a king move of two files and en passant a pawn's
// diagonal step onto an empty square; neither is flagged.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "rules/Piece.h"
#include "rules/Square.h"

namespace tarn {

struct Move {
    Square from;
    Square to;
    const Piece* piece = nullptr;
    std::int32_t promotion = NoKind;

    constexpr Move() = default;
    constexpr Move(Square f, Square t, const Piece* p, std::int32_t promo = NoKind)
        : from(f), to(t), piece(p), promotion(promo) {}

    constexpr int rankDelta() const { return to.rank - from.rank; }
    constexpr int fileDelta() const { return to.file - from.file; }
    constexpr int rankDistance() const { return rankDelta() < 0 ? -rankDelta() : rankDelta(); }
    constexpr int fileDistance() const { return fileDelta() < 0 ? -fileDelta() : fileDelta(); }
    constexpr bool squaresOnBoard() const { return from.onBoard() && to.onBoard(); }

    // The move has the movement shape of its piece's kind; false without a piece.
    constexpr bool shapeOk() const;
    // A pawn move to the last rank whose promotion kind is still to be chosen.
    constexpr bool isPromotionMove() const {
        return piece && piece->kind == Pawn && (to.rankNumber() == 1 || to.rankNumber() == 8) &&
               promotion == NoKind && shapeOk();
    }

    // Same squares, piece and promotion.
    constexpr bool operator==(const Move&) const = default;

    // Coordinate form: "e2e4", with a promotion letter as in "e7e8q".
    std::string text() const {
        std::string s = from.text() + to.text();
        constexpr char letters[] = "prnbqk";
        if (promotion >= Pawn && promotion <= King) s += letters[promotion];
        return s;
    }
};

namespace detail {
// Per-kind shape rules; each sees only the squares and the piece's colour.
constexpr bool pawnShape(const Move& m) {
    const int dr = m.rankDistance(), df = m.fileDistance();
    if (dr > 2 || df > 1) return false;
    if (m.piece->colour == White) return m.rankDelta() >= 1 && (dr != 2 || m.from.rankNumber() == 2);
    return m.rankDelta() <= -1 && (dr != 2 || m.from.rankNumber() == 7);
}
constexpr bool rookShape(const Move& m) { return m.rankDistance() == 0 || m.fileDistance() == 0; }
constexpr bool knightShape(const Move& m) {
    const int dr = m.rankDistance(), df = m.fileDistance();
    return (dr == 1 && df == 2) || (dr == 2 && df == 1);
}
constexpr bool bishopShape(const Move& m) { return m.rankDistance() == m.fileDistance(); }
constexpr bool queenShape(const Move& m) { return rookShape(m) || bishopShape(m); }
constexpr bool kingShape(const Move& m) {
    const int dr = m.rankDistance(), df = m.fileDistance();
    return dr <= 1 && df <= 2 && (df != 2 || dr == 0);
}
using ShapeRule = bool (*)(const Move&);
inline constexpr std::array<ShapeRule, 6> shapeRules{pawnShape, rookShape, knightShape,
                                                     bishopShape, queenShape, kingShape};
}  // namespace detail

constexpr bool Move::shapeOk() const {
    if (!piece || piece->kind < Pawn || piece->kind > King) return false;
    return detail::shapeRules[piece->kind](*this);
}

// An ordered list of moves with room for every legal move of any position (at most 218)
// and every candidate of one piece; it never touches the heap. The slots past size() are
// left uninitialised and a copy takes only the used ones, so making and returning a list
// costs nothing for the capacity it does not use.
class MoveList {
public:
    static constexpr std::size_t capacity = 256;

    MoveList() = default;
    MoveList(const MoveList& other) : size_(other.size_) {
        std::copy(other.begin(), other.end(), begin());
    }
    MoveList& operator=(const MoveList& other) {
        size_ = other.size_;
        std::copy(other.begin(), other.end(), begin());
        return *this;
    }

    void push_back(const Move& m) {
        assert(size_ < capacity);
        data()[size_++] = m;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    const Move& operator[](std::size_t i) const { return data()[i]; }
    Move& operator[](std::size_t i) { return data()[i]; }
    const Move* begin() const { return data(); }
    const Move* end() const { return data() + size_; }
    Move* begin() { return data(); }
    Move* end() { return data() + size_; }
    const Move& front() const { return data()[0]; }

private:
    // Move is trivially copyable, so its slots may be written by plain assignment.
    static_assert(std::is_trivially_copyable_v<Move>);
    Move* data() { return reinterpret_cast<Move*>(slots_); }
    const Move* data() const { return reinterpret_cast<const Move*>(slots_); }

    std::size_t size_ = 0;
    alignas(Move) unsigned char slots_[capacity * sizeof(Move)];
};

}  // namespace tarn
