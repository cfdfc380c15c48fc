// Fuzz target for the PGN reader: any bytes must be read or refused with a one-line message,
// without a crash, a hang or a read outside the text. A game read must replay: every move
// legal in its position, and the game written again must read back to the same moves. The
// quick index of a file of games takes the same bytes: each entry must lie within the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rules/AttackTables.h"
#include "rules/Pgn.h"
#include "rules/PgnIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool tables = (tarn::buildAttackTables(), true);
    (void)tables;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const tarn::PgnIndexEntry& e : tarn::indexPgn(text))
        if (e.offset > size || e.length > size - e.offset || e.plies > size) std::abort();
    const tarn::PgnReading reading = tarn::readPgn(text);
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
