// pgnreplay FILE: reads every game of a PGN file with the game's own reader and prints one
// line per game: its moves in coordinate form, then " | " and the final position's board,
// side to move and castling fields of FEN. tests/pgn/CheckPgn.sh compares these lines with
// what chess.js reads from the same file. Status 1 (with the reader's message) if the file
// is refused, 2 on bad arguments.
#include <cstdio>
#include <string>

#include "platform/SafeFile.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/Pgn.h"

using namespace tarn;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pgnreplay FILE\n");
        return 2;
    }
    buildAttackTables();
    std::string text, error;
    if (readWholeFile(argv[1], pgnMaxBytes, text, error) != ReadResult::Read) {
        std::fprintf(stderr, "pgnreplay: cannot read %s %s\n", argv[1], error.c_str());
        return 2;
    }
    const PgnReading reading = readPgn(text);
    if (!reading.ok()) {
        std::printf("%s\n", reading.error.c_str());
        return 1;
    }
    for (const PgnGame& game : reading.games) {
        Position position = game.start;
        Colour side = game.startSide;
        std::string line;
        for (const Move& m : game.moves) {
            if (!line.empty()) line += ' ';
            line += m.text();
            position.applyMove(m);
            side = opponent(side);
        }
        const std::string fen = writeFen(position, side);
        // Board, side and castling: the first three fields.
        std::size_t cut = 0;
        for (int spaces = 0; cut < fen.size() && spaces < 3; ++cut)
            if (fen[cut] == ' ') ++spaces;
        std::printf("%s | %s\n", line.c_str(), fen.substr(0, cut - 1).c_str());
    }
    return 0;
}
