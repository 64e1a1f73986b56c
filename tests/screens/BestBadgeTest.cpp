// The new-best badge's celebration: a burst as it lands, gone again a moment later, and played
// once more each time the badge pops up again.

#include "engine/SceneObject.h"
#include "engine/render/Image.h"
#include "screens/GameOverStage.h"
#include "screens/UIBestBadge.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// What of the burst shows now: the brightest of the ring and glow, and the sparkles out.
struct BurstShown {
    float alpha = 0.0f;
    int sparkles = 0;
};

BurstShown shown(const UIBestBadge& badge) {
    BurstShown s;
    for (const engine::Image* image : badge.Object().GetComponents<engine::Image>()) {
        s.alpha = std::max(s.alpha, image->color.a);
    }
    for (const engine::SceneObject* child : badge.Object().Children()) {
        if (child->Name().starts_with("Sparkle") && child->ActiveSelf()) {
            ++s.sparkles;
        }
    }
    return s;
}

TEST(BestBadge, ANewBestBurstsAsTheBadgeLandsAndLeavesTheBadgeAlone) {
    GameOverStage game;
    UIGameOverController* screen = game.endGame();
    ASSERT_NE(screen, nullptr);
    UIBestBadge* badge = screen->Badge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(shown(*badge).alpha, 0.0f) << "nothing before the badge shows";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_GT(game.stage.StepUntil([&] { return badge->IsCelebrating(); }, 100), 0);
        // It bursts at full size: the pop-up itself is untouched.
        EXPECT_FLOAT_EQ(badge->Object().LocalScale().x, UIBestBadge::EndScale.x);
        const BurstShown burst = shown(*badge);
        EXPECT_GT(burst.alpha, 0.5f);
        EXPECT_EQ(burst.sparkles, CelebrationLook::kSparkles);

        game.stage.Step(FramesFor(CelebrationLook::kSeconds) + 1);
        EXPECT_FALSE(badge->IsCelebrating());
        const BurstShown after = shown(*badge);
        EXPECT_EQ(after.alpha, 0.0f);
        EXPECT_EQ(after.sparkles, 0);
        EXPECT_FLOAT_EQ(badge->Object().LocalScale().x, UIBestBadge::EndScale.x);
        badge->StartPopUp(); // shown again, as after closing the best shot
    }
}

} // namespace
} // namespace zt::test
