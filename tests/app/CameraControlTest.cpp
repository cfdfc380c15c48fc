// The camera's turning without a window: which side a view turned back faces for each pair of
// players and side to move, and which presses of the right button make a double click.
#include "app/CameraControl.h"

#include "players/PlayerFactory.h"
#include "rules/AttackTables.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

// Each pair of players gets a real match, and the three views are tried on it in turn through one
// camera. Two people with Black to move tell the views apart: turning back gives 180, the person's
// side stays at 0, the side to move gives 180.
TEST(CameraControlTest, TurningBackFacesThePersonAgainstTheComputerElseTheSideToMove) {
    buildAttackTables();
    const struct {
        const char* white;
        const char* black;
        bool blackToMove;
        double turnedBack, personsSide, sideToMove;  // the yaw each view gives
    } cases[] = {
        {"Human", "Computer", false, 0, 0, 0},      {"Human", "Computer", true, 0, 0, 180},
        {"Computer", "Human", false, 180, 180, 0},  {"Computer", "Human", true, 180, 180, 180},
        {"Human", "Human", false, 0, 0, 0},         {"Human", "Human", true, 180, 0, 180},
        {"Computer", "Computer", true, 180, 0, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.white << " - " << c.black << (c.blackToMove ? ", Black to move" : ""));
        Match match(makePlayer(c.white), makePlayer(c.black));
        // Black's turn is reached by really playing e2-e4, so the piece has to be read from the
        // board before the move.
        if (c.blackToMove) {
            const Square e2('e', 2), e4('e', 4);
            testing::internal::CaptureStdout();  // the move log
            const bool played = match.playMove(Move(e2, e4, match.game().board().pieceAt(e2)));
            // The capture ends before the assertion, because a failed ASSERT_TRUE returns at once
            // and would leave stdout captured.
            testing::internal::GetCapturedStdout();
            ASSERT_TRUE(played);
        }
        View view;
        CameraControl camera(view);
        const struct {
            void (CameraControl::*turn)(const Match*);
            double yaw;
        } views[] = {{&CameraControl::turnBack, c.turnedBack},
                     {&CameraControl::fromPersonsSide, c.personsSide},
                     {&CameraControl::fromSideToMove, c.sideToMove}};
        for (const auto& v : views) {
            // Set again for every view, since the one before has changed both; no case expects 73
            // or 20, so a call that does nothing fails.
            view.yaw = 73;  // turned by hand
            view.pitch = 20;
            (camera.*v.turn)(&match);
            EXPECT_DOUBLE_EQ(view.yaw, v.yaw);
            EXPECT_DOUBLE_EQ(view.pitch, 0);
        }
    }
}

TEST(CameraControlTest, TwoPressesCloseTogetherMakeADoubleClickAndAThirdStartsAfresh) {
    // The limit itself still counts: with a first press at 1000, 1000 + gap is a double click and
    // 1001 + gap is not. The fixed times in the other cases need a gap from 100 to 999.
    const std::uint32_t gap = CameraControl::doubleClickMs;
    const struct {
        const char* what;
        std::vector<std::uint32_t> presses;
        // One answer per press, in the same order.
        std::vector<bool> doubleClicks;
    } cases[] = {
        {"one press", {1000}, {false}},
        {"two close together", {1000, 1000 + gap}, {false, true}},
        {"two too far apart", {1000, 1001 + gap}, {false, false}},
        {"three close together", {1000, 1100, 1200}, {false, true, false}},
        {"four close together", {1000, 1100, 1200, 1300}, {false, true, false, true}},
        {"a slow second, then a quick third", {1000, 2000, 2100}, {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        View view;
        // A new camera for each case, so that no earlier press can pair with its first.
        CameraControl camera(view);
        std::vector<bool> seen;
        for (const std::uint32_t at : c.presses) seen.push_back(camera.rightPressed(at));
        EXPECT_EQ(seen, c.doubleClicks);
        EXPECT_FALSE(camera.turning());
    }
}

}  // namespace
}  // namespace tarn
