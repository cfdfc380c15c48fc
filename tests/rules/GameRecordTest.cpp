// Take back: the game after taking moves back equals the same moves replayed from the start,
// in everything that decides what follows (position, side, rights, counters, repetitions,
// last move, check); the log line; results and terminations.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "rules/Fen.h"
#include "rules/GameRecord.h"
#include "rules/Notation.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;

namespace {

// Everything of a Game that a later move or the end test reads.
void expectSameGame(const Game& a, const Game& b) {
    // writeFen is called without counters here and then writes "0 1" whatever the game's clocks
    // are, so the half-move clock and move number need their own checks below.
    EXPECT_EQ(writeFen(a.board(), a.sideToMove()), writeFen(b.board(), b.sideToMove()));
    EXPECT_EQ(a.board().enPassant, b.board().enPassant);
    EXPECT_EQ(a.board().castleRights, b.board().castleRights);
    EXPECT_EQ(a.halfMoveClock(), b.halfMoveClock());
    EXPECT_EQ(a.fullMoveNumber(), b.fullMoveNumber());
    EXPECT_EQ(a.lastMove(), b.lastMove());
    EXPECT_EQ(a.sideInCheck(), b.sideInCheck());
    EXPECT_EQ(a.repetitionDraw(), b.repetitionDraw());
    // An ASSERT, because the loop indexes both lists by the first one's size. It leaves only this
    // helper, so a caller that must stop has to look at HasFailure itself.
    ASSERT_EQ(a.repetitions().size(), b.repetitions().size());
    for (std::size_t i = 0; i < a.repetitions().size(); ++i) {
        EXPECT_EQ(a.repetitions()[i].key, b.repetitions()[i].key);
        EXPECT_EQ(a.repetitions()[i].count, b.repetitions()[i].count);
    }
}

// Builds the expected game without takeBack: a new record gets the same start and then plays the
// moves the other record still holds. Moves already taken back leave no trace in it.
GameRecord replayed(const GameRecord& record) {
    GameRecord r;
    if (record.fromPosition()) {
        // Only the position and the side come from the FEN reading; both counters come from the
        // game before the first move, so a start at clock 99 is replayed at 99.
        const FenResult f = readFen(record.startFen());
        r.setUp(f.position, f.toMove, record.before(0).halfMoveClock(), record.before(0).fullMoveNumber());
    }
    for (const Move& m : record.moves()) r.play(m);
    return r;
}

// Reads the text against the game as it stands, so each call has to come before the move is played
// and after the one preceding it. A failed reading is reported but does not stop the caller.
Move moveOf(const Game& game, const char* text) {
    const MoveReading r = readMove(game.board(), game.sideToMove(), text);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.move;
}

}  // namespace

// 200 games of random moves, with random take backs of one to four moves between them; the
// moves are chosen among few pieces at times so that repetitions and the fifty-move count
// come into play.
TEST(GameRecord, TakeBackEqualsTheSameMovesReplayed) {
    // The fixed seed makes each run draw the same numbers, so the game and step in a failure trace
    // can be reached again.
    std::mt19937 random(14);
    ::testing::internal::CaptureStdout();
    int takeBacks = 0, repetitionsSeen = 0;
    for (int g = 0; g < 200; ++g) {
        GameRecord record;
        for (int step = 0; step < 160 && !record.isOver(); ++step) {
            // About one step in five takes back instead of playing. The empty check comes first,
            // so the opening step of a game always plays.
            if (!record.moves().empty() && random() % 5 == 0) {
                const int plies = 1 + static_cast<int>(random() % 4);
                const std::size_t before = record.moves().size();
                const int taken = record.takeBack(plies);
                // Asking for more than was played takes what there is: 4 asked with 2 moves on
                // record gives 2.
                EXPECT_EQ(taken, std::min<int>(plies, static_cast<int>(before)));
                ++takeBacks;
                SCOPED_TRACE("game " + std::to_string(g) + " step " + std::to_string(step));
                expectSameGame(record.game(), replayed(record).game());
                // Leaves the inner loop at the first difference; the same check after it ends the
                // outer loop, and the captured output is still released below.
                if (::testing::Test::HasFailure()) break;
                continue;
            }
            // The loop condition has ruled out a finished game, which the modulo by legal.size()
            // below depends on, as a mated or stalemated side would give an empty list.
            const MoveList legal = record.game().board().generateMoves(record.game().sideToMove());
            // Knights and kings only, half of the time: positions come back.
            std::vector<Move> quiet;
            for (const Move& m : legal)
                if ((m.piece->kind == Knight || m.piece->kind == King) && !record.game().board().isOccupied(m.to))
                    quiet.push_back(m);
            // Even-numbered games use the quiet list about three times in four; odd-numbered games
            // draw from all legal moves, so captures, pawn moves and castling get their share.
            const bool shuffle = !quiet.empty() && (g % 2 == 0) && random() % 4 != 0;
            record.play(shuffle ? quiet[random() % quiet.size()] : legal[random() % legal.size()]);
            // A repeated position is counted again after each later move while it stays in the
            // list, so the sum only shows that repetitions occurred, not how many.
            for (const RepetitionEntry& e : record.game().repetitions()) repetitionsSeen += e.count > 1;
        }
        if (::testing::Test::HasFailure()) break;
    }
    ::testing::internal::GetCapturedStdout();
    // Guards against a run that passes without having exercised take backs or repetitions.
    EXPECT_GT(takeBacks, 1000);
    EXPECT_GT(repetitionsSeen, 0);
}

TEST(GameRecord, TakeBackCountsAndRestoresTheStartWritingNothing) {
    GameRecord record;
    ::testing::internal::CaptureStdout();
    for (const char* m : {"e4", "e5", "Nf3"}) record.play(moveOf(record.game(), m));
    // Three moves are on record: the first call takes two, the second asks for five and gets the
    // one left, the third gets none.
    EXPECT_EQ(record.takeBack(2), 2);
    EXPECT_EQ(record.takeBack(5), 1);
    EXPECT_EQ(record.takeBack(1), 0) << "nothing left to take back";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the move log is the application's";
    Game fresh;
    expectSameGame(record.game(), fresh);
    EXPECT_TRUE(record.moves().empty());
}

TEST(GameRecord, ResultsAndTerminations) {
    struct Case {
        const char* fen;
        std::vector<const char*> moves;
        const char* result;
        const char* termination;
    };
    // The fifty-move case starts at clock 99, so a single quiet rook move brings it to 100. In the
    // threefold case the set-up position counts as the first occurrence and comes back after the
    // fourth and eighth moves. The last case has to stay unfinished, with "*" and no termination.
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {"f3", "e5", "g4", "Qh4"}, "0-1", "checkmate"},
        {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", {"Ra8"}, "1-0", "checkmate"},
        {"7k/8/6Q1/8/8/8/8/K7 w - - 0 1", {"Qf7"}, "1/2-1/2", "stalemate"},
        {"7k/8/8/8/8/8/6r1/K3N3 w - - 0 1", {"Nxg2"}, "1/2-1/2", "insufficient material"},
        {"k7/8/8/8/8/8/8/K5RR w - - 99 80", {"Rg2"}, "1/2-1/2", "fifty-move rule"},
        {"k7/8/8/8/8/8/8/K5RR w - - 0 1", {"Rg2", "Kb8", "Rgg1", "Ka8", "Rg2", "Kb8", "Rgg1", "Ka8"}, "1/2-1/2",
         "threefold repetition"},
        {"k7/8/8/8/8/8/8/K5RR b - - 3 40", {"Kb8"}, "*", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const FenResult f = tarn::testing::fen(c.fen);
        const std::string fen(c.fen);
        GameRecord record;
        // The normal start is left to a newly made record, so that path is tested without setUp.
        if (fen != startFen) {
            // Finds the second blank from the end, just before the half-move clock. For "- 99 80"
            // the substring is "99 80", and stoi stops at the blank and gives 99.
            const std::size_t counters = fen.rfind(' ', fen.rfind(' ') - 1);
            record.setUp(f.position, f.toMove, std::stoi(fen.substr(counters + 1)),
                         std::stoi(fen.substr(fen.rfind(' ') + 1)));
            EXPECT_EQ(record.startFen(), fen);
        }
        for (const char* m : c.moves) {
            const MoveReading r = readMove(record.game().board(), record.game().sideToMove(), m);
            ASSERT_TRUE(r.ok()) << r.error;
            record.play(r.move);
        }
        EXPECT_EQ(record.result(), c.result);
        EXPECT_EQ(record.termination(), c.termination);
        EXPECT_EQ(record.isOver(), std::string(c.result) != "*");
    }
    GameRecord record;
    record.play(moveOf(record.game(), "e4"));
    // Resigning is independent of whose turn it is: here Black resigns, and then White's
    // resignation replaces the result with 0-1.
    record.resign(Black);
    EXPECT_EQ(record.result(), "1-0");
    EXPECT_EQ(record.termination(), "resigned");
    record.resign(White);
    EXPECT_EQ(record.result(), "0-1");
    record.takeBack(1);
    EXPECT_EQ(record.result(), "*") << "a take back withdraws the resignation";
}
