// The review in PGN: evaluations written and read as the web sites give them (and nonsense
// refused), and a reviewed game that comes back from its annotated PGN with every evaluation,
// mark and better move, so that it needs no analysis; annotating it again changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "players/AnnotatedPgn.h"
#include "rules/AttackTables.h"
#include "rules/Notation.h"

using namespace tarn;

namespace {

// The attack tables are built once, before the first test of the suite, and are not rebuilt for
// each test.
class AnnotatedPgnTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
};

// Reads `san` in the position just before half-move `ply` (counted from 0), so the board and the
// side to move come from the record: "g6" at ply 5 is Black's third move. A text that cannot be
// read fails the test but does not stop it, and the move is returned all the same.
Move sanMove(const GameRecord& record, std::size_t ply, const char* san) {
    const Game& g = record.before(ply);
    const MoveReading r = readMove(g.board(), g.sideToMove(), san);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.move;
}

}  // namespace

TEST_F(AnnotatedPgnTest, EvaluationsAsTheSitesWriteThem) {
    struct Written { PositionEval eval; const char* text; };
    // Centipawns become pawns with two decimals, and a mate is "#" with its sign after it. -5 is
    // the delicate case: its whole part is zero, so the minus cannot come from there.
    const Written written[] = {{PositionEval::cp(17), "0.17"},    {PositionEval::cp(-120), "-1.20"},
                               {PositionEval::cp(-5), "-0.05"},   {PositionEval::cp(0), "0.00"},
                               {PositionEval::cp(1234), "12.34"}, {PositionEval::mateIn(3), "#3"},
                               {PositionEval::mateIn(-3), "#-3"}};
    for (const Written& w : written) {
        SCOPED_TRACE(w.text);
        EXPECT_EQ(evalText(w.eval), w.text);
        // The same text is read back from inside a comment, so for these values writing and
        // reading are inverses.
        EXPECT_EQ(evalInComment(std::string(" [%eval ") + w.text + "] "), w.eval);
    }
    struct Read { const char* comment; std::optional<PositionEval> eval; };
    // Accepted are a single decimal, a plus sign, a second number after a comma, and other tags or
    // words around the evaluation. Refused are an empty value, words, an exponent, a bare "#", a
    // missing bracket and a number too large.
    const Read read[] = {
        {"[%eval -1.2]", PositionEval::cp(-120)},
        {"[%eval 0.17,23]", PositionEval::cp(17)},
        {" [%clk 0:04:52] [%eval +2.5] a fine move", PositionEval::cp(250)},
        {"[%eval #-1]", PositionEval::mateIn(-1)},
        {"no evaluation", std::nullopt},
        {"[%eval ]", std::nullopt},
        {"[%eval inf]", std::nullopt},
        {"[%eval nan]", std::nullopt},
        {"[%eval 1e3]", std::nullopt},
        {"[%eval #]", std::nullopt},
        {"[%eval 0.17", std::nullopt},
        {"[%eval 99999999999999]", std::nullopt},
    };
    for (const Read& r : read) {
        SCOPED_TRACE(r.comment);
        EXPECT_EQ(evalInComment(r.comment), r.eval);
    }
}

TEST_F(AnnotatedPgnTest, AReviewedGameComesBackWhole) {
    const PgnReading source = readPgn(
        "[Event \"Club\"]\n[White \"alice\"]\n[Black \"bob\"]\n[Result \"1-0\"]\n[ECO \"C20\"]\n\n"
        "1. e4 e5 2. Bc4 {a plan} Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n");
    ASSERT_TRUE(source.ok()) << source.error;
    const PgnGame& game = source.games[0];
    GameReview review(game.record());
    const GameRecord& record = review.record();
    // Entry `ply` is the evaluation before that half-move, so a move is judged by its own entry
    // and the next: 3... Nf6 (ply 5) goes from -5 to mate in 1, and 2. Bc4 (ply 2) from 130 to
    // -10.
    const PositionEval evals[] = {PositionEval::cp(20),  PositionEval::cp(35),  PositionEval::cp(130),
                                  PositionEval::cp(-10), PositionEval::cp(0),   PositionEval::cp(-5),
                                  PositionEval::mateIn(1)};
    // These differ from the moves played only at ply 5, where g6 stands against Nf6.
    const char* best[] = {"e4", "e5", "Bc4", "Nc6", "Qh5", "g6", "Qxf7#"};
    for (std::size_t ply = 0; ply < 7; ++ply) review.setPosition(ply, evals[ply], sanMove(record, ply, best[ply]));
    // The loop gives the seven positions that have a move to follow; the one after 4. Qxf7# gets
    // no evaluation from it, so completeness is checked only after this call.
    review.setEndings();
    ASSERT_TRUE(review.complete());
    // 3... Nf6?? walks into the mate, with ...g6 better; 2. Bc4 is the analysis' own choice,
    // never marked, though the next search saw less in it.
    ASSERT_EQ(review.move(5)->moveClass, MoveClass::Blunder);
    ASSERT_EQ(review.move(2)->moveClass, MoveClass::Good);

    const std::string pgn = annotatedPgn(game, review);
    std::string line = pgn;  // the movetext wraps wherever its words reach 80 columns
    std::replace(line.begin(), line.end(), '\n', ' ');
    EXPECT_NE(line.find("[ECO \"C20\"]"), std::string::npos) << pgn;
    // The starting position's evaluation stands before move 1, and each later one follows the move
    // that led to it.
    EXPECT_NE(line.find("{ [%eval 0.20] } 1. e4 { [%eval 0.35] } 1... e5 { [%eval 1.30] } 2. Bc4 {"),
              std::string::npos)
        << pgn;
    EXPECT_NE(line.find("3... Nf6 $4 { [%eval #1] Blunder. g6 was best. } (3... g6) 4. Qxf7# 1-0"),
              std::string::npos)
        << pgn;
    // The player's own comment survives, placed after the evaluation.
    EXPECT_NE(line.find("2. Bc4 { [%eval -0.10] a plan } 2... Nc6"), std::string::npos) << pgn;

    const PgnReading back = readPgn(pgn);
    ASSERT_TRUE(back.ok()) << back.error;
    ASSERT_EQ(back.games.size(), 1u);
    EXPECT_EQ(back.games[0].moves, game.moves);
    EXPECT_EQ(back.games[0].result, "1-0");
    const GameReview again = reviewInPgn(back.games[0]);
    EXPECT_TRUE(again.complete());
    // This runs over positions, not moves, so the final position is compared too.
    for (std::size_t ply = 0; ply < review.positions(); ++ply) {
        SCOPED_TRACE(ply);
        EXPECT_EQ(again.eval(ply), review.eval(ply));
    }
    for (std::size_t i = 0; i < record.moves().size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(again.move(i));
        EXPECT_EQ(again.move(i)->moveClass, review.move(i)->moveClass);
        EXPECT_EQ(again.move(i)->accuracy, review.move(i)->accuracy);
        // This must stop the test on a mismatch, since the texts below are read from both sides
        // once `review` has a better move.
        ASSERT_EQ(again.move(i)->better.has_value(), review.move(i)->better.has_value());
        if (review.move(i)->better) {
            EXPECT_EQ(again.move(i)->better->text(), review.move(i)->better->text());
        }
    }
    // Written again from what it holds: the same text, no evaluation or remark twice.
    EXPECT_EQ(annotatedPgn(back.games[0], again), pgn);
}
