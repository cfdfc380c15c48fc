// The slide of a move, on and home, against a clock the test controls: which pieces travel
// (the castling rook with its king), which square of the board drawn each stands in for, where
// they are halfway, and that a slide ends once the game drawn is no longer the one it belongs to.
#include "render/MoveSlide.h"

#include "rules/AttackTables.h"
#include "rules/Notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarn {
namespace {

Square sq(const std::string& name) { return Square(name[0], name[1] - '0'); }

std::uint32_t fakeNow = 0;
std::uint32_t fakeClock() { return fakeNow; }

class MoveSlideTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    void SetUp() override {
        fakeNow = 1000;
        Tween::setClock(fakeClock);
    }
    void TearDown() override { Tween::setClock(nullptr); }
    // The game after the moves, and the game before the last of them.
    static void play(const std::vector<std::string>& sans, Game& before, Game& after) {
        after = Game();
        for (const std::string& san : sans) {
            const MoveReading read = readMove(after.board(), after.sideToMove(), san);
            ASSERT_TRUE(read.ok()) << san;
            before = after;
            after.makeMove(read.move);
        }
    }
};

TEST_F(MoveSlideTest, AStepBackCarriesEachPieceHomeOverTheEarlierBoard) {
    struct Case {
        std::vector<std::string> moves;
        std::vector<std::pair<std::string, std::string>> travels;  // from, to (home) of each piece
        const char* stands;  // a square of the earlier board drawn at once (the piece taken), or ""
    };
    const Case cases[] = {
        {{"Nf3"}, {{"f3", "g1"}}, ""},
        {{"e4", "d5", "exd5"}, {{"d5", "e4"}}, "d5"},
        {{"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5", "O-O"}, {{"g1", "e1"}, {"f1", "h1"}}, ""},
        {{"d4", "d5", "Nc3", "Nc6", "Bf4", "Bf5", "Qd2", "Qd7", "O-O-O"}, {{"c1", "e1"}, {"d1", "a1"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves.back());
        Game earlier, after;
        play(c.moves, earlier, after);
        MoveSlide slide;
        slide.startBack(earlier.board(), after.lastMove(), earlier.lastMove(), 0.01);
        ASSERT_TRUE(slide.update(earlier));
        ASSERT_EQ(slide.count(), c.travels.size());
        for (std::size_t i = 0; i < c.travels.size(); ++i) {
            const Square from = sq(c.travels[i].first), to = sq(c.travels[i].second);
            EXPECT_EQ(slide.piece(i).from, from);
            EXPECT_EQ(slide.piece(i).to, to);
            EXPECT_TRUE(slide.leaves(to));  // its home on the earlier board is drawn as it travels
            EXPECT_FALSE(slide.leaves(from));
            EXPECT_EQ(slide.piece(i).piece, *earlier.board().pieceAt(to));
        }
        if (*c.stands) {
            EXPECT_NE(slide.board().pieceAt(sq(c.stands)), nullptr);
        }
        // Halfway there.
        fakeNow += std::uint32_t(MoveSlide::seconds * 500);
        ASSERT_TRUE(slide.update(earlier));
        double file = 0, rank = 0, height = 0;
        slide.where(0, file, rank, height);
        const Square from = sq(c.travels[0].first), to = sq(c.travels[0].second);
        EXPECT_NEAR(file, (from.file + to.file) / 2.0, 0.05);
        EXPECT_NEAR(rank, (from.rank + to.rank) / 2.0, 0.05);
        // A game drawn that is not the earlier one (the game's own, after a move came) ends it.
        EXPECT_FALSE(slide.update(after));
        EXPECT_FALSE(slide.running());
    }
}

TEST_F(MoveSlideTest, AMovePlayedStillCarriesItsRookAndEndsWithTheGameMovedOn) {
    Game before, after;
    play({"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5", "O-O"}, before, after);
    MoveSlide slide;
    slide.start(before.board(), after.lastMove(), 0.5, 0.01);
    ASSERT_TRUE(slide.update(after));
    ASSERT_EQ(slide.count(), 2u);
    EXPECT_EQ(slide.piece(1).from, sq("h1"));
    EXPECT_EQ(slide.piece(1).to, sq("f1"));
    EXPECT_TRUE(slide.leaves(sq("e1")));
    EXPECT_TRUE(slide.leaves(sq("h1")));
    EXPECT_FALSE(slide.update(before));
}

}  // namespace
}  // namespace tarn
