// The viewer alone, on records played here: the steps at both ends and between, what each
// step slides, the position and mark it shows, a game changed under it, and a long game
// stepped through every way without the position drawn and the move marked falling apart.
#include "app/GameViewer.h"

#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/GameRecord.h"
#include "rules/Notation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace tarn;

namespace {

class GameViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    // Plays the moves, in SAN, on the record.
    static void play(GameRecord& record, const std::vector<std::string>& sans) {
        for (const std::string& san : sans) {
            const Game& game = record.game();
            const MoveReading read = readMove(game.board(), game.sideToMove(), san);
            ASSERT_TRUE(read.ok()) << san << ": " << read.error;
            record.play(read.move);
        }
    }
    static std::string fen(const Game& game) { return writeFen(game.board(), game.sideToMove()); }
};

TEST_F(GameViewerTest, StepsBetweenTheEndsShowEachPositionWithItsSlideAndMark) {
    GameRecord record;
    play(record, {"e4", "e5", "Nf3", "Nc6"});
    const std::vector<Move> moves = record.moves();
    using K = ViewStep::Kind;
    enum Op { Back, Forward, Start, End, After0, After2 };
    struct Case {
        const char* what;
        Op op;
        std::size_t ply;  // shown afterwards
        K slide;
        int slidMove;  // index into moves, -1 for none
        bool changed;
    };
    const Case cases[] = {
        {"forward at the end stays live", Forward, 4, K::None, -1, false},
        {"end while live changes nothing", End, 4, K::None, -1, false},
        {"back from the end slides Nc6 home", Back, 3, K::Back, 3, true},
        {"back again slides Nf3 home", Back, 2, K::Back, 2, true},
        {"forward slides Nf3 on", Forward, 3, K::Forward, 2, true},
        {"to the start jumps", Start, 0, K::None, -1, true},
        {"back at the start stays", Back, 0, K::None, -1, false},
        {"forward from the start slides e4", Forward, 1, K::Forward, 0, true},
        {"the first move clicked shows its position", After0, 1, K::None, -1, false},
        {"the third move clicked jumps", After2, 3, K::None, -1, true},
        {"forward onto the last ply is live", Forward, 4, K::Forward, 3, true},
        {"to the start from the end jumps", Start, 0, K::None, -1, true},
        {"to the end", End, 4, K::None, -1, true},
    };
    GameViewer viewer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewStep step;
        switch (c.op) {
        case Back: step = viewer.back(record); break;
        case Forward: step = viewer.forward(record); break;
        case Start: step = viewer.toStart(record); break;
        case End: step = viewer.toEnd(record); break;
        case After0: step = viewer.afterMove(record, 0); break;
        case After2: step = viewer.afterMove(record, 2); break;
        }
        EXPECT_EQ(viewer.shownPly(record), c.ply);
        EXPECT_EQ(viewer.live(), c.ply == moves.size());
        EXPECT_EQ(step.kind, c.slide);
        if (c.slidMove >= 0) {
            EXPECT_EQ(step.move, moves[std::size_t(c.slidMove)]);
        }
        EXPECT_EQ(step.changed, c.changed);
        const Game& shown = viewer.shownGame(record);
        EXPECT_EQ(fen(shown), fen(c.ply == moves.size() ? record.game() : record.before(c.ply)));
        if (c.ply == 0) {
            EXPECT_FALSE(viewer.markedMove(record));
        } else {
            EXPECT_EQ(viewer.markedMove(record), c.ply - 1);
        }
    }
}

// What the board shows when the game changes while the player looks back: a move played, a
// take back below the ply shown, a new game with no moves at all.
TEST_F(GameViewerTest, AGameChangedWhileSteppedBackShowsItsOwnPosition) {
    GameRecord record;
    play(record, {"d4", "d5", "c4", "e6"});
    GameViewer viewer;
    (void)viewer.toStart(record);
    (void)viewer.forward(record);
    ASSERT_EQ(viewer.shownPly(record), 1u);

    // 1. Until told, a move played leaves the earlier position shown; told, the game's own.
    play(record, {"Nc3"});
    EXPECT_EQ(viewer.shownPly(record), 1u);
    EXPECT_FALSE(viewer.live());
    viewer.followGame();
    EXPECT_TRUE(viewer.live());
    EXPECT_EQ(viewer.shownPly(record), 5u);
    EXPECT_EQ(fen(viewer.shownGame(record)), fen(record.game()));
    EXPECT_EQ(viewer.markedMove(record), 4u);

    // 2. Stepped back to ply 4, then three moves taken back: the record's end (ply 2) shows,
    // even before the viewer is told, and a step back from there goes on from it.
    (void)viewer.back(record);
    ASSERT_EQ(record.takeBack(3), 3);
    EXPECT_EQ(viewer.shownPly(record), 2u);
    EXPECT_EQ(fen(viewer.shownGame(record)), fen(record.game()));
    const ViewStep back = viewer.back(record);
    EXPECT_EQ(viewer.shownPly(record), 1u);
    EXPECT_EQ(back.kind, ViewStep::Kind::Back);
    EXPECT_EQ(back.move, record.moves()[1]);

    // 3. A new game under an earlier position: its start, with nothing marked, no step to take.
    record.newGame();
    EXPECT_EQ(viewer.shownPly(record), 0u);
    EXPECT_EQ(fen(viewer.shownGame(record)), fen(GameRecord().game()));
    EXPECT_FALSE(viewer.markedMove(record));
    EXPECT_FALSE(viewer.back(record).changed);
    EXPECT_FALSE(viewer.forward(record).changed);
    EXPECT_TRUE(viewer.live());
}

// 200 plies stepped through quickly, by every kind of step in a seeded random order: after
// each, the position shown is the game replayed to the ply shown, the mark is the move that led
// there, and a one-ply step slides exactly the move between the two.
TEST_F(GameViewerTest, TwoHundredPliesSteppedThroughStayInStepWithTheList) {
    GameRecord record;
    std::mt19937 random(38);
    std::vector<std::string> fens{fen(record.game())};
    while (record.moves().size() < 200) {
        const Game& game = record.game();
        const MoveList legal = game.board().generateMoves(game.sideToMove());
        if (legal.empty()) {  // an ended game starts again: the record goes on from a new one
            record.newGame();
            fens = {fen(record.game())};
            continue;
        }
        record.play(legal[std::size_t(random() % legal.size())]);
        fens.push_back(fen(record.game()));
    }
    ASSERT_EQ(fens.size(), 201u);
    GameViewer viewer;
    std::size_t expected = 200;
    for (int i = 0; i < 2000; ++i) {
        const std::size_t before = expected;
        ViewStep step;
        switch (random() % 6) {
        case 0:
        case 1: step = viewer.back(record), expected = expected ? expected - 1 : 0; break;
        case 2:
        case 3: step = viewer.forward(record), expected = std::min<std::size_t>(expected + 1, 200); break;
        case 4: {
            const std::size_t index = random() % 200;
            step = viewer.afterMove(record, index), expected = index + 1;
            break;
        }
        default: step = random() % 2 ? viewer.toStart(record) : viewer.toEnd(record);
                 expected = viewer.live() ? 200 : 0;
        }
        SCOPED_TRACE("step " + std::to_string(i) + " to ply " + std::to_string(expected));
        ASSERT_EQ(viewer.shownPly(record), expected);
        ASSERT_EQ(fen(viewer.shownGame(record)), fens[expected]);
        if (expected) {
            ASSERT_EQ(viewer.markedMove(record), expected - 1);
        } else {
            ASSERT_FALSE(viewer.markedMove(record));
        }
        if (expected == before + 1) {
            ASSERT_EQ(step.kind, ViewStep::Kind::Forward);
            ASSERT_EQ(step.move, record.moves()[before]);
        } else if (expected + 1 == before) {
            ASSERT_EQ(step.kind, ViewStep::Kind::Back);
            ASSERT_EQ(step.move, record.moves()[expected]);
        } else {
            ASSERT_EQ(step.kind, ViewStep::Kind::None);
        }
    }
}

}  // namespace
