// A reviewed game in PGN as the web sites export it, and read back: after each move its
// evaluation in a comment, `{ [%eval 0.17] }` in pawns from White's side or `{ [%eval #-3] }`
// for a mate (negative: Black mates), the mark of an inaccuracy, mistake or blunder as the
// glyph $6, $2 or $4, a comment naming the better move ("Mistake. Nf3 was best.") and that
// move as a variation. The position before the first move carries its evaluation the same
// way; a position where the game has ended by the rules carries none (the rules give it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "players/GameReview.h"
#include "rules/Pgn.h"

namespace tarn {

// "0.17", "-1.20", "#3", "#-3" ("#0" for a side checkmated, which is never written).
std::string evalText(const PositionEval& eval);
// The evaluation of the first [%eval ...] command of a comment, if it holds one that reads.
std::optional<PositionEval> evalInComment(std::string_view comment);

// The game with its tags, its result and its own comments (less earlier evaluations and
// review comments, which are written anew), annotated with what the review knows.
std::string annotatedPgn(const PgnGame& game, const GameReview& review);

// The review that a game's comments and variations hold: the evaluations of its [%eval]
// comments, the better moves of its variations after marked moves, and the endings by the
// rules; a move its glyphs leave unmarked stays unmarked.
GameReview reviewInPgn(const PgnGame& game);

}  // namespace tarn
