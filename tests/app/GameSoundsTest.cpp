// Which sound a move makes: a check (a mate too) over a capture, a capture (en passant too),
// and none for a quiet move, castling or a promotion that takes nothing.
#include "app/GameSounds.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/AttackTables.h"
#include "rules/Pgn.h"

namespace tarn {
namespace {

TEST(GameSounds, AMoveSoundsAsACheckACaptureOrNothing) {
    buildAttackTables();
    struct Case {
        const char* fen;
        const char* move;
        const char* sound;  // null: none
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", nullptr},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", captureSound},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", captureSound},  // en passant
        {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", nullptr},  // castling
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", checkSound},
        {"4k3/3r4/8/8/8/8/8/3RK3 w - - 0 1", "d1d7", captureSound},
        {"3rk3/8/8/8/8/8/8/3QK3 w - - 0 1", "d1d8", checkSound},  // a capture that checks
        {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", checkSound},  // mate
        {"8/P3k3/8/8/8/8/8/4K3 w - - 0 1", "a7a8", nullptr},  // promotion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        PgnGame start;
        std::string error;
        ASSERT_TRUE(pgnGameFromFen(c.fen, start, error)) << error;
        const Game before = start.record().game();
        const Square from(c.move[0], c.move[1] - '0'), to(c.move[2], c.move[3] - '0');
        const Move move(from, to, before.board().pieceAt(from), to.rank == 7 && from.rank == 6 ? Queen : NoKind);
        Game after = before;
        after.makeMove(move);
        const char* sound = moveSound(before, move, after);
        if (c.sound) {
            ASSERT_NE(sound, nullptr);
            EXPECT_STREQ(sound, c.sound);
        } else {
            EXPECT_EQ(sound, nullptr) << sound;
        }
    }
}

}  // namespace
}  // namespace tarn
