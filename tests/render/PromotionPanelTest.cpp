// The promotion row's rise against a clock the test moves: the lit choice rises only as the
// frames step it, reaches the top in its 0.15 s and then asks for no more frames; a new choice
// rises from the bottom, and none rises with nothing lit or the row closed.
#include "render/PromotionPanel.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "render/Tween.h"

namespace tarn {
namespace {

std::uint32_t panelNow = 0;
std::uint32_t panelClock() { return panelNow; }

class PromotionPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panelNow = 20000;
        Tween::setClock(panelClock);
        panel.open(White, false);
    }
    void TearDown() override { Tween::setClock(nullptr); }

    PromotionPanel panel;
};

TEST_F(PromotionPanelTest, TheLitChoiceRisesOnlyAsTheFramesStepIt) {
    const int liftMs = int(PromotionPanel::liftSeconds * 1000);
    panel.highlight(Queen);
    EXPECT_TRUE(panel.animating());
    EXPECT_EQ(panel.risen(), 0);

    // Halfway through the rise by the clock, but not yet stepped: the picture stays.
    panelNow += liftMs / 2;
    EXPECT_EQ(panel.risen(), 0) << "the rise moved without a step";
    panel.step();
    EXPECT_NEAR(panel.risen(), 0.5, 0.01);
    panelNow += 5;
    EXPECT_NEAR(panel.risen(), 0.5, 0.01) << "the rise moved without a step";

    // The frame that reaches the top shows it, and no frame is asked for after it.
    panelNow += liftMs / 2 - 6;
    panel.step();
    EXPECT_TRUE(panel.animating());
    EXPECT_LT(panel.risen(), 1);
    panelNow += 1;
    panel.step();
    EXPECT_EQ(panel.risen(), 1);
    EXPECT_FALSE(panel.animating()) << "a frame asked for past the end of the rise";

    // The same choice lit again stays up; another starts from the bottom.
    panel.highlight(Queen);
    EXPECT_FALSE(panel.animating());
    panel.step(+1);
    EXPECT_EQ(panel.hovered(), Rook);
    EXPECT_TRUE(panel.animating());
    EXPECT_EQ(panel.risen(), 0);

    // Nothing lit, or the row closed: nothing rises.
    panel.highlight(NoKind);
    EXPECT_FALSE(panel.animating());
    EXPECT_EQ(panel.risen(), 0);
    panel.highlight(Knight);
    panel.close();
    EXPECT_FALSE(panel.animating());
    EXPECT_EQ(panel.risen(), 0);
}

}  // namespace
}  // namespace tarn
