// The move log on standard output, which the program sends to "stdout.txt": a line per move
// played, "12. e2 e4" (the number of the move pair, the same for White's move and Black's);
// "Set up: FEN" before the moves of a game that begins from a position; "Taken back: 2. g1 f3,
// 1. e7 e5" for moves taken back, latest first. The Match writes the lines of the moves it
// plays and takes back; whoever starts a game from a record writes that record's lines. Each
// line is flushed at once, so that a crash loses none. Main thread only.
#pragma once

#include <cstdint>

#include "rules/GameRecord.h"
#include "rules/Move.h"

namespace tarn {

// The line of a move played as move pair `number`.
void logMove(std::int32_t number, const Move& move);
// The lines of a game continued from its record: its set-up line, if it began from a
// position, then a line per move.
void logRecord(const GameRecord& record);
// The line for the last `plies` moves of `record` (as many as it has), logged before they are
// taken back; nothing when there are none.
void logTakeBack(const GameRecord& record, int plies);

}  // namespace tarn
