// Candidates in the fixed order of the rules, each filtered through isLegal.
#include "rules/ReferenceMoves.h"

#include <utility>

namespace tarn {

// Builds a side's legal moves the slow, plain way: it takes the pieces from a1 towards h8, lists
// squares each might reach by its pattern, and keeps those that isLegal accepts. The position is
// not changed. The order of pieces, directions and promotions is part of the result, so
// rearranging any of them changes the list.
MoveList referenceMoves(const Position& p, Colour c, bool stopAtFirst) {
    MoveList result;
    MoveList candidates;
    Bitboard own = p.colourBoards[c];
    while (own) {
        const Square s(std::countr_zero(own));
        own &= own - 1;
        const Piece* piece = p.pieceAt(s);
        candidates.clear();
        // Squares may lie off the board or hold an own piece; isLegal has to reject them.
        auto add = [&](Square t) { candidates.push_back(Move(s, t, piece, NoKind)); };
        auto ray = [&](auto step, auto off) {
            // The edge test comes before the square is used, so isOccupied is asked about board
            // squares only.
            for (Square t = step(s); !off(t); t = step(t)) {
                add(t);
                // The first occupied square is still a candidate, as it may be a capture; nothing
                // beyond it is.
                if (p.isOccupied(t)) break;
            }
        };
        // The comma fold runs the rays in argument order, which fixes the order of the moves.
        auto rays = [&](auto... dirs) { (ray(dirs.first, dirs.second), ...); };
        using Step = Square (*)(Square);
        using Off = bool (*)(Square);
        // Each step needs the edge test of its own direction: north with offEast would never
        // notice leaving rank 8.
        const std::pair<Step, Off> north{[](Square q) { return q.north(); }, [](Square q) { return q.offNorth(); }};
        const std::pair<Step, Off> south{[](Square q) { return q.south(); }, [](Square q) { return q.offSouth(); }};
        const std::pair<Step, Off> east{[](Square q) { return q.east(); }, [](Square q) { return q.offEast(); }};
        const std::pair<Step, Off> west{[](Square q) { return q.west(); }, [](Square q) { return q.offWest(); }};
        const std::pair<Step, Off> northEast{[](Square q) { return q.northEast(); },
                                             [](Square q) { return q.offNorthEast(); }};
        const std::pair<Step, Off> northWest{[](Square q) { return q.northWest(); },
                                             [](Square q) { return q.offNorthWest(); }};
        const std::pair<Step, Off> southEast{[](Square q) { return q.southEast(); },
                                             [](Square q) { return q.offSouthEast(); }};
        const std::pair<Step, Off> southWest{[](Square q) { return q.southWest(); },
                                             [](Square q) { return q.offSouthWest(); }};

        switch (piece->kind) {
            case Pawn: {
                if (c == White) {
                    add(s.north().north()), add(s.north()), add(s.northEast()), add(s.northWest());
                } else {
                    add(s.south().south()), add(s.south()), add(s.southEast()), add(s.southWest());
                }
                // Promotions: the last three candidates, examined from the last backwards,
                // become queen moves in place, with rook, bishop and knight copies appended.
                for (std::size_t i = 4; i-- > 1;) {
                    if (!candidates[i].isPromotionMove()) continue;
                    candidates[i].promotion = Queen;
                    for (PieceKind k : {Rook, Bishop, Knight})
                        candidates.push_back(Move(candidates[i].from, candidates[i].to, piece, k));
                }
                break;
            }
            case Knight:
                for (auto [df, dr] : {std::pair{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}})
                    add(Square(s.file + df, s.rank + dr));
                break;
            case Bishop:
                rays(northEast, northWest, southWest, southEast);
                break;
            case Rook:
                rays(north, west, south, east);
                break;
            case Queen:
                rays(northEast, northWest, southWest, southEast, north, west, south, east);
                break;
            case King:
                // The last two squares are the castling moves, tried wherever the king stands.
                for (Square t : {s.north(), s.south(), s.east(), s.west(), s.northEast(), s.northWest(),
                                 s.southEast(), s.southWest(), s.east().east(), s.west().west()})
                    add(t);
                break;
            default:
                break;
        }
        for (const Move& m : candidates) {
            if (!p.isLegal(m)) continue;
            result.push_back(m);
            // One move is enough for a caller that only asks whether the side can move at all.
            if (stopAtFirst) return result;
        }
    }
    return result;
}

}  // namespace tarn
