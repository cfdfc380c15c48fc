// Fuzz target for the PGN reader: any bytes must be read or refused with a one-line message,
// without a crash, a hang or a read outside the text. A game read must replay: every move
// legal in its position, and the game written again must read back to the same moves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rules/AttackTables.h"
#include "rules/Pgn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool tables = (tarn::buildAttackTables(), true);
    (void)tables;
    const tarn::PgnReading reading = tarn::readPgn(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading.ok()) {
        if (reading.error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    for (const tarn::PgnGame& game : reading.games) {
        tarn::Position position = game.start;
        tarn::Colour side = game.startSide;
        for (const tarn::Move& m : game.moves) {
            if (!position.isLegal(m)) std::abort();
            position.applyMove(m);
            side = tarn::opponent(side);
        }
        const tarn::PgnReading again = tarn::readPgn(tarn::writePgn(game.record(), tarn::PgnHeader{}));
        if (!again.ok() || again.games.size() != 1 || again.games[0].moves != game.moves) std::abort();
    }
    return 0;
}
