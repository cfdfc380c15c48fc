// The move log's lines, written to standard output.
#include "app/MoveLog.h"

#include <cstdio>
#include <string>

namespace tarn {

// Writes the move log to standard output. Replayed and taken-back moves get their number from the
// position before each move, which the record supplies, so logTakeBack needs a record that still
// holds those moves.
void logMove(std::int32_t number, const Move& move) {
    std::printf("%d. %c%d %c%d\n", number, move.from.fileLetter(), move.from.rankNumber(),
                move.to.fileLetter(), move.to.rankNumber());
    std::fflush(stdout);
}

void logRecord(const GameRecord& record) {
    if (record.fromPosition()) std::printf("Set up: %s\n", record.startFen().c_str());
    std::fflush(stdout);
    for (std::size_t i = 0; i < record.moves().size(); ++i)
        logMove(record.before(i).fullMoveNumber(), record.moves()[i]);
}

void logTakeBack(const GameRecord& record, int plies) {
    std::string line = "Taken back:";
    int named = 0;
    // Keeping i one above the index lets the unsigned loop stop at 0: with three moves and plies 2
    // it names moves()[2], then moves()[1].
    for (std::size_t i = record.moves().size(); i > 0 && named < plies; --i, ++named) {
        const Move& m = record.moves()[i - 1];
        line += (named == 0 ? " " : ", ") + std::to_string(record.before(i - 1).fullMoveNumber()) +
                ". " + m.from.text() + " " + m.to.text();
    }
    if (named == 0) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace tarn
