// Small helpers shared by the rules tests: squares and positions from short texts.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "rules/Fen.h"
#include "rules/Position.h"

namespace tarn::testing {

inline Square sq(const char* name) { return Square(name[0], name[1] - '0'); }

// The position of a FEN that must be valid; a bad FEN fails the calling test.
inline FenResult fen(const std::string& text) {
    FenResult r = readFen(text);
    EXPECT_TRUE(r.ok()) << text << ": " << r.error;
    return r;
}

// The move from -> to of the piece on `from`, with an optional promotion kind.
inline Move moveOf(const Position& p, const char* from, const char* to, PieceKind promotion = NoKind) {
    return Move(sq(from), sq(to), p.pieceAt(sq(from)), promotion);
}

inline std::string texts(const MoveList& moves) {
    std::string out;
    for (const Move& m : moves) {
        if (!out.empty()) out += ' ';
        out += m.text();
    }
    return out;
}

}  // namespace tarn::testing
