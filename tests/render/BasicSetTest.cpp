// The piece set without a window: which of the two model folders is read and where loading
// stops, the common scale, and the hover lift (which square rises, which sinks, and that a
// held piece freezes them).
#include "render/BasicSet.h"
#include "platform/ResourcePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "rules/AttackTables.h"
#include "rules/Position.h"
#include "tests/support/SourceDir.h"

namespace fs = std::filesystem;

namespace tarn {
namespace {

const fs::path modelDir = fs::path(tarn::test::sourceDir()) / "models";
const char* const modelNames[6] = {"pawn", "rook", "knight", "bishop", "queen", "king"};

// A working directory in a folder of its own, with "../models" and "models" beside and
// inside it; the test fills them and the folder is removed afterwards.
class BasicSetLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarn-basicset-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "cwd" / "models");
        fs::create_directories(root / "models");
        oldCwd = fs::current_path();
        fs::current_path(root / "cwd");
    }
    void TearDown() override {
        if (root.empty()) return;
        fs::current_path(oldCwd);
        fs::remove_all(root);
    }
    fs::path outer() const { return root / "models"; }         // "../models"
    fs::path inner() const { return root / "cwd" / "models"; }  // "models"
    static void copyModel(int kind, const fs::path& to) {
        fs::copy_file(modelDir / (std::string(modelNames[kind]) + ".obj"),
                      to / (std::string(modelNames[kind]) + ".obj"));
    }
    fs::path root, oldCwd;
};

TEST_F(BasicSetLoadTest, ReadsTheOuterFolderFirstAndTheInnerOneWhenAModelIsMissing) {
    for (int kind = Pawn; kind <= King; ++kind) copyModel(kind, kind == Knight ? inner() : outer());
    // A tetrahedron in the inner folder must lose to the real pawn outside.
    std::ofstream(inner() / "pawn.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
                                           "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";
    BasicSet set;
    ASSERT_TRUE(set.load());
    for (int kind = Pawn; kind <= King; ++kind) {
        SCOPED_TRACE(modelNames[kind]);
        EXPECT_TRUE(set.mesh(PieceKind(kind)).isLoaded());
    }
    EXPECT_GT(set.mesh(Pawn).vertexCount(), 4);
}

TEST_F(BasicSetLoadTest, AModelFoundNowhereIsReplacedAndTheOthersAreRead) {
    for (int kind = Pawn; kind <= King; ++kind)
        if (kind != Bishop) copyModel(kind, outer());
    BasicSet set;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(set.load());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              missingResourceMessage("models", "bishop.obj") +
                  "\nFailed to load model bishop.obj: it is in none of the model folders; drawn as a plain shape\n");
    Mesh pawn;
    pawn.setCentring(true, false, true);
    ASSERT_TRUE(pawn.loadObj((modelDir / "pawn.obj").string()));
    for (int kind = Pawn; kind <= King; ++kind) {
        SCOPED_TRACE(modelNames[kind]);
        // The models after the missing one are read too; every kind has a shape at the
        // common scale, not a seventh of it.
        EXPECT_TRUE(set.mesh(PieceKind(kind)).isLoaded());
        EXPECT_EQ(set.isStandIn(PieceKind(kind)), kind == Bishop);
        EXPECT_EQ(set.mesh(PieceKind(kind)).scale(), pawn.scale().scaled(7));
    }
}

TEST_F(BasicSetLoadTest, AllModelsShareThePawnsScaleTimesSeven) {
    for (int kind = Pawn; kind <= King; ++kind) copyModel(kind, inner());
    Mesh pawn;
    pawn.setCentring(true, false, true);
    ASSERT_TRUE(pawn.loadObj((modelDir / "pawn.obj").string()));
    BasicSet set;
    ASSERT_TRUE(set.load());
    const Vector3 expected = pawn.scale().scaled(7);
    for (int kind = Pawn; kind <= King; ++kind) {
        SCOPED_TRACE(modelNames[kind]);
        EXPECT_EQ(set.mesh(PieceKind(kind)).scale(), expected);
    }
    // Centred across the square and standing on the board: some vertex at y = 0, none below.
    double lowest = 1e30;
    for (int v = 0; v < set.mesh(Pawn).vertexCount(); ++v)
        lowest = std::min(lowest, set.mesh(Pawn).position(v).y);
    EXPECT_EQ(lowest, 0.0);
}

// Games are played here, so the attack tables are built as the program builds them.
class BasicSetHoverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
};

Move move(const Game& g, Square from, Square to) {
    return Move(from, to, g.board().pieceAt(from));
}

TEST_F(BasicSetHoverTest, LiftsOnlyPiecesOfTheSideToMove) {
    Game game;
    {
        BasicSet set;
        set.hover(game, Square('e', 7));
        EXPECT_FALSE(set.lifted().onBoard());
        for (int i = 0; i < 64; ++i) EXPECT_EQ(set.liftHeight(Square(i)), BasicSet::restHeight);
        EXPECT_EQ(set.hovered(), Square('e', 7));
    }
    {
        BasicSet set;
        set.hover(game, Square('e', 2));
        EXPECT_EQ(set.lifted(), Square('e', 2));
        EXPECT_EQ(set.liftHeight(Square('e', 2)), 0.2);
        set.hover(game, Square('e', 4));  // empty square: e2 sinks, nothing rises
        EXPECT_FALSE(set.lifted().onBoard());
        EXPECT_TRUE(set.isSinking(Square('e', 2)));
    }
    game.makeMove(move(game, Square('e', 2), Square('e', 4)));
    {
        BasicSet set;
        set.hover(game, Square('e', 4));  // White's pawn, Black to move
        EXPECT_FALSE(set.lifted().onBoard());
        set.hover(game, Square('e', 7));
        EXPECT_EQ(set.lifted(), Square('e', 7));
        EXPECT_EQ(set.liftHeight(Square('e', 7)), 0.2);
    }
}

TEST_F(BasicSetHoverTest, MovingToANeighbourSinksTheOldAndRaisesTheNew) {
    Game game;
    BasicSet set;
    set.hover(game, Square('e', 2));
    set.hover(game, Square('d', 2));
    EXPECT_EQ(set.lifted(), Square('d', 2));
    EXPECT_EQ(set.liftHeight(Square('d', 2)), 0.2);
    EXPECT_FALSE(set.isSinking(Square('d', 2)));
    EXPECT_TRUE(set.isSinking(Square('e', 2)));
    // The height follows the sink only as drawPieces steps it.
    EXPECT_EQ(set.liftHeight(Square('e', 2)), 0.2);
}

TEST_F(BasicSetHoverTest, HoveringTheSameSquareAgainKeepsItUp) {
    Game game;
    BasicSet set;
    set.hover(game, Square('g', 1));
    set.hover(game, Square('g', 1));
    EXPECT_EQ(set.lifted(), Square('g', 1));
    EXPECT_FALSE(set.isSinking(Square('g', 1)));
    EXPECT_EQ(set.liftHeight(Square('g', 1)), 0.2);
}

TEST_F(BasicSetHoverTest, AnInvalidSquareLetsTheLiftedPieceSink) {
    Game game;
    BasicSet set;
    set.hover(game, Square('b', 1));
    set.hover(game, Square());  // rotation starts
    EXPECT_FALSE(set.lifted().onBoard());
    EXPECT_TRUE(set.isSinking(Square('b', 1)));
    set.hover(game, Square(1, -1));  // just in front of the board
    EXPECT_FALSE(set.lifted().onBoard());
}

TEST_F(BasicSetHoverTest, NothingChangesWhileAPieceIsHeld) {
    Game game;
    BasicSet set;
    set.hover(game, Square('e', 2));
    set.select(Square('e', 2));
    for (Square s : {Square('d', 2), Square('e', 4), Square(), Square('g', 1)}) {
        SCOPED_TRACE(s.text());
        set.hover(game, s);
        EXPECT_EQ(set.lifted(), Square('e', 2));
        EXPECT_FALSE(set.isSinking(Square('e', 2)));
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(set.liftHeight(Square(i)), Square(i) == Square('e', 2) ? 0.2 : 0.01);
    }
    set.deselect();
    set.hover(game, Square('d', 2));
    EXPECT_EQ(set.lifted(), Square('d', 2));
    EXPECT_TRUE(set.isSinking(Square('e', 2)));
}

}  // namespace
}  // namespace tarn
