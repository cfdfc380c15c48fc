// The move list's rows and its place in the window: moves written in SAN as they are fed, rows
// numbered from the game's own move number (a game may start with Black to move), the latest
// rows kept, and a panel that stays inside every window: beside the board where the window has
// room for both, in the top-left corner, a move a line, otherwise.
#include "ui/MoveListPanel.h"

#include <gtest/gtest.h>

#include "rules/AttackTables.h"

namespace tarn {
namespace {

Move move(const Game& g, const char* from, const char* to, std::int32_t promotion = NoKind) {
    const Square f(from[0], from[1] - '0'), t(to[0], to[1] - '0');
    return Move(f, t, g.board().pieceAt(f), promotion);
}

TEST(MoveListPanelTest, MovesAreWrittenInSanAndNumberedInRows) {
    buildAttackTables();
    MoveListPanel list;
    Game game;
    const char* moves[][2] = {{"e2", "e4"}, {"d7", "d5"}, {"e4", "d5"}, {"d8", "d5"}, {"b1", "c3"}};
    for (auto& m : moves) {
        const Move played = move(game, m[0], m[1]);
        list.add(game, played);
        game.makeMove(played);
    }
    const std::vector<MoveListRow> rows = list.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(MoveListPanel::numberText(rows[0]), "1.");
    EXPECT_EQ(rows[0].white, "e4");
    EXPECT_EQ(rows[0].black, "d5");
    EXPECT_EQ(rows[1].white, "exd5");
    EXPECT_EQ(rows[1].black, "Qxd5");
    EXPECT_EQ(rows[2].number, 3);
    EXPECT_EQ(rows[2].white, "Nc3");
    EXPECT_EQ(rows[2].black, "");

    // The latest rows, and a move taken back.
    const std::vector<MoveListRow> last = list.latestRows(2);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].number, 2);
    EXPECT_EQ(last[1].white, "Nc3");
    EXPECT_EQ(list.latestRows(0).size(), 0u);
    list.takeBack();
    list.takeBack();
    ASSERT_EQ(list.rows().size(), 2u);
    EXPECT_EQ(list.rows()[1].black, "");
    list.clear();
    EXPECT_TRUE(list.rows().empty());
}

TEST(MoveListPanelTest, AGameFromAPositionWithBlackToMoveStartsWithAnEllipsis) {
    MoveListPanel list;
    list.add({17, Black, "Qh4#"});
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.rows()[0].number, 17);
    EXPECT_EQ(list.rows()[0].white, "...");
    EXPECT_EQ(list.rows()[0].black, "Qh4#");
    list.add({18, White, "e8=Q+"});
    ASSERT_EQ(list.rows().size(), 2u);
    EXPECT_EQ(list.rows()[1].white, "e8=Q+");
}

TEST(MoveListPanelTest, PanelFitsEveryWindowBesideTheBoardOrInTheCorner) {
    const struct {
        int w, h;
        bool beside;
    } cases[] = {{640, 480, false},   {800, 600, false},   {1024, 768, false},  {1280, 800, true},
                 {1280, 1024, false}, {1400, 1050, false}, {1600, 1200, false}, {1920, 1080, true},
                 {900, 600, false},   {1024, 700, false},  {2560, 1080, true},  {480, 640, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const MoveListLayout l = MoveListPanel::layout(c.w, c.h);
        EXPECT_EQ(l.beside, c.beside);
        EXPECT_GE(l.x, 0);
        EXPECT_GE(l.y, 0);
        EXPECT_LE(l.x + l.width, c.w);
        EXPECT_LE(l.y + l.height, c.h);
        // Room for the longest moves: "100." and moves of seven characters of about 0.6 em, two
        // a row beside the board, one a line in the corner.
        const double em = l.textScale * 32 * 96 / 72;
        EXPECT_GE(l.numberWidth, 2.2 * em);
        EXPECT_GE(l.moveWidth, 7 * 0.6 * em);
        EXPECT_GE(l.width, l.numberWidth + (c.beside ? 2 : 1) * l.moveWidth);
        // Letters of at least 16 pixels an em, rows that do not overlap, and the rows in the panel.
        EXPECT_GE(em, 16.0);
        EXPECT_GE(l.lineStep, em);
        EXPECT_LE(l.rows * l.lineStep, l.height);
        if (c.beside) {
            EXPECT_GE(l.rows, 20);  // the whole height
            EXPECT_GT(l.x, c.w / 2);
        } else {
            EXPECT_EQ(l.rows, 6);
            EXPECT_LT(l.x, c.w / 4);  // in the top-left corner
            EXPECT_GE(l.y + l.height, c.h - c.h / 50);
        }
    }
    // At 16:9 the panel stands wholly beside the central 4:3 part.
    const MoveListLayout wide = MoveListPanel::layout(1920, 1080);
    EXPECT_GE(wide.x, (1920 + 1080 * 4 / 3) / 2);
}

TEST(MoveListPanelTest, InTheCornerTheLatestMovesStandOneALine) {
    MoveListPanel list;
    list.add({1, White, "e4"});
    list.add({1, Black, "e5"});
    list.add({2, White, "Nf3"});
    const std::vector<MoveListLine> lines = list.latestLines(6);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, "1.");
    EXPECT_EQ(lines[0].move, "e4");
    EXPECT_EQ(lines[1].number, "");  // Black's move under White's
    EXPECT_EQ(lines[1].move, "e5");
    EXPECT_EQ(lines[2].number, "2.");
    const std::vector<MoveListLine> last = list.latestLines(2);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].move, "e5");
    EXPECT_EQ(last[1].move, "Nf3");
    // A game that starts with Black to move.
    MoveListPanel fromBlack;
    fromBlack.add({17, Black, "Qh4#"});
    ASSERT_EQ(fromBlack.latestLines(6).size(), 2u);
    EXPECT_EQ(fromBlack.latestLines(6)[0].move, "...");
    EXPECT_EQ(fromBlack.latestLines(6)[1].move, "Qh4#");
}

// A click or the wheel finds the move drawn under the pointer, in both layouts: the latest
// lines while the game's own position shows, and while an earlier one shows, the lines from the
// marked move on when it lies above them (the start of the game heads the list from the top).
TEST(MoveListPanelTest, TheMoveUnderThePointerIsTheOneDrawnThereLatestOrMarked) {
    MoveListPanel list;
    for (int i = 0; i < 80; ++i) list.add({i / 2 + 1, i % 2 ? Black : White, "m" + std::to_string(i)});
    struct Case {
        int width, height;
        MoveListMark mark;
    };
    const Case cases[] = {
        {800, 600, {}}, {800, 600, {true, 3}}, {800, 600, {true, std::nullopt}}, {800, 600, {true, 79}},
        {1280, 800, {}}, {1280, 800, {true, 3}}, {1280, 800, {true, std::nullopt}},
    };
    for (const Case& c : cases) {
        const MoveListLayout l = MoveListPanel::layout(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + (c.mark.earlier ? " earlier" : " live") +
                     (c.mark.move ? " at " + std::to_string(*c.mark.move) : ""));
        ASSERT_GT(l.rows, 2);
        const int perLine = l.beside ? 2 : 1;
        const int lines = 80 / perLine;
        const int first = list.firstShown(l.beside, l.rows, c.mark);
        const int expectedFirst = !c.mark.earlier || (c.mark.move && int(*c.mark.move) / perLine >= lines - l.rows)
                                      ? lines - l.rows
                                      : c.mark.move ? int(*c.mark.move) / perLine : 0;
        EXPECT_EQ(first, expectedFirst);
        // The middle of each column of the first and last lines shown.
        for (int shown : {0, l.rows - 1}) {
            const double fromBottom = l.y + l.height - l.padding - (shown + 0.5) * l.lineStep;
            const int y = c.height - int(fromBottom);
            for (int column = 0; column < perLine; ++column) {
                const int x = int(l.x + l.padding + l.numberWidth + (column + 0.5) * l.moveWidth);
                EXPECT_EQ(list.moveAt(c.width, c.height, x, y, c.mark), std::size_t((first + shown) * perLine + column))
                    << "line " << shown << ", column " << column;
            }
        }
        // Off the panel, and below its last line, nothing.
        EXPECT_FALSE(list.moveAt(c.width, c.height, l.x - 2, c.height - (l.y + l.height / 2), c.mark));
        EXPECT_FALSE(list.moveAt(c.width, c.height, l.x + l.width / 2, c.height - l.y + 1, c.mark));
    }
    // A game that started with Black to move: its "..." line holds no move, Black's first
    // move stands on the line after it in the corner.
    MoveListPanel fromBlack;
    fromBlack.add({17, Black, "Qh4#"});
    const MoveListLayout corner = MoveListPanel::layout(800, 600);
    const int x = int(corner.x + corner.padding + corner.numberWidth + 0.5 * corner.moveWidth);
    const auto yOfLine = [&](int line) {
        return 600 - int(corner.y + corner.height - corner.padding - (line + 0.5) * corner.lineStep);
    };
    EXPECT_FALSE(fromBlack.moveAt(800, 600, x, yOfLine(0)));
    EXPECT_EQ(fromBlack.moveAt(800, 600, x, yOfLine(1)), 0u);
}

}  // namespace
}  // namespace tarn
