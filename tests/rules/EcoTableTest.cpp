// The openings' names: a few openings by name from Debian's classification (skipped where
// pgn-extract is not installed), a transposition that reaches a line by another order, the
// deepest line reached winning over a shallower one reached later, and a damaged or empty text giving no names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rules/EcoTable.h"
#include "rules/Pgn.h"

using namespace tarn;

namespace {

constexpr const char* debianEco = "/usr/share/pgn-extract/eco.pgn";

// The moves of a game written in PGN movetext.
std::vector<Move> movesOf(const std::string& movetext) {
    const PgnReading r = readPgn(movetext + " *");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? r.games[0].moves : std::vector<Move>{};
}

const EcoTable& debianTable() {
    static const EcoTable table = [] {
        EcoTable t;
        std::ifstream in(debianEco);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (in) {
            EXPECT_TRUE(t.read(text.str(), error)) << error;
        }
        return t;
    }();
    return table;
}

}  // namespace

TEST(EcoTable, NamesOpeningsFromDebiansClassification) {
    if (!std::ifstream(debianEco)) GTEST_SKIP() << debianEco << " is not installed";
    ASSERT_GT(debianTable().size(), 1000u);
    struct Case { const char* moves; const char* code; const char* name; };
    const Case cases[] = {
        {"1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 6. Be3 Qc7 7. Qd2", "B90",
         "Sicilian, Najdorf, Byrne (English) attack"},
        {"1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. a3 a6", "C50", "Giuoco Piano"},
        // The Queen's Gambit Declined reached from a Réti order.
        {"1. Nf3 d5 2. c4 e6 3. d4 Nf6 4. Nc3 h6 5. a3", "D37", "QGD, 4.Nf3"},
        {"1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. d3 Ne7 5. a3", "C65", "Ruy Lopez, Berlin defence, Mortimer variation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const auto entry = debianTable().classify(movesOf(c.moves));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->code, c.code);
        EXPECT_EQ(entry->fullName(), c.name);
    }
    EXPECT_FALSE(debianTable().classify({}));
}

TEST(EcoTable, DeepestLineReachedWinsAndTranspositionsCount) {
    const std::string text = R"([ECO "C20"]
[Opening "King's pawn game"]

1. e4 e5 *

[ECO "C44"]
[Opening "King's pawn game"]
[Variation "Knight's line"]

1. e4 e5 2. Nf3 Nc6 *

[ECO "C44"]
[Opening "Later line of the same position"]

1. Nf3 Nc6 2. e4 e5 *

[ECO "A00"]
[Opening "From a position"]
[SetUp "1"]
[FEN "8/8/8/8/8/8/8/K1k5 w - - 0 1"]

1. Ka2 *
)";
    EcoTable table;
    std::string error;
    ASSERT_TRUE(table.read(text, error)) << error;
    EXPECT_EQ(table.size(), 3u);  // the set-up line is left out
    struct Case { const char* moves; const char* code; const char* name; };
    const Case cases[] = {
        {"1. e4 e5 2. d4", "C20", "King's pawn game"},
        {"1. e4 e5 2. Nf3 Nc6 3. Bc4", "C44", "King's pawn game, Knight's line"},
        {"1. Nf3 Nc6 2. e4 e5 3. Bb5", "C44", "King's pawn game, Knight's line"},  // the first line of a position
        {"1. e4 e5 2. Nf3 Nc6 3. Ng1 Nb8", "C44", "King's pawn game, Knight's line"},  // the deepest, not the last
        // The same squares after 1. e3 e6 2. e4 e5, but with the en passant square of a double
        // step in the line and none here: still the same position.
        {"1. e3 e6 2. e4 e5", "C20", "King's pawn game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const auto entry = table.classify(movesOf(c.moves));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->code, c.code);
        EXPECT_EQ(entry->fullName(), c.name);
    }
    EXPECT_FALSE(table.classify(movesOf("1. d4 d5")));
}

TEST(EcoTable, DamagedOrEmptyTextGivesNoNames) {
    for (const char* text : {"", "[ECO \"C20\"\n1. e4 e5 *", "[ECO \"C20\"]\n\n1. e4 Ke7 Kxe1 *"}) {
        SCOPED_TRACE(text);
        EcoTable table;
        std::string error;
        EXPECT_FALSE(table.read(text, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(table.empty());
        EXPECT_FALSE(table.classify(movesOf("1. e4 e5")));
    }
}
