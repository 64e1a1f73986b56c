// In Arabic a count written with its sign ("+2 moves", "+1,200") must still read "+2" where the
// screen draws it: the sign left of the digits. The labels are taken from the running game and
// drawn through the renderer the screens use, with the block their Label makes, and the glyphs
// are found in the drawn line by matching each one drawn alone.

#include "ScreenLook.h"
#include "engine/render/Canvas.h"
#include "play/PlayerData.h"
#include "presentation/SceneParts.h"
#include "presentation/ThemeTemplates.h"
#include "screens/UILevelUpController.h"
#include "services/UiServices.h"
#include "support/DrawnGlyphs.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

constexpr std::int32_t Arabic = 11;
class SignedNumbersRightToLeft : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigDataController& config = ConfigDataController::Instance();
        const std::int32_t end = ToInt(TutorialStatus::End);
        config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, end, end);
        EXPECT_TRUE(config.SaveData());
        SceneParameter::Instance().PlayType(ToInt(PlayType::Easy));
        SceneParameter::Instance().PlayMode(ToInt(PlayMode::MovesMode));
        stage.Frames(1);
        ASSERT_TRUE(stage.world.LoadScene("Game"));
        stage.Seconds(1.5f);
    }

    // The block the label draws on this screen.
    engine::TextBlock blockOf(const engine::SceneObject& object) {
        const auto* label = object.GetComponent<engine::Label>();
        EXPECT_NE(label, nullptr);
        for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
            if (const auto* canvas = o->GetComponent<engine::Canvas>()) {
                const engine::CanvasSpace space = canvas->SpaceFor(stage.Screen());
                return label->BlockFor(stage.drawer->Output(), space);
            }
        }
        ADD_FAILURE() << object.Name() << " is on no canvas";
        return {};
    }

    // Expects the sign's glyph left of the digit's in the drawn label.
    void expectSignLeftOf(const engine::SceneObject& object, const char* sign, const char* digit) {
        engine::sdl::SdlRenderer& out = stage.drawer->Output();
        engine::TextBlock block = blockOf(object);
        ASSERT_GT(block.pixelSize, 1.0f);
        // Larger than on screen, so that the glyphs are clear; the order is the same at any size.
        block.pixelSize = std::max(block.pixelSize, 40.0f);
        const DrawnText line = DrawAlone(out, block);
        ASSERT_FALSE(line.Empty()) << block.text << " drew nothing";
        engine::TextBlock alone = block;
        alone.text = sign;
        const float signX = FindGlyph(line, DrawAlone(out, alone)).centerX;
        alone.text = digit;
        const float digitX = FindGlyph(line, DrawAlone(out, alone)).centerX;
        EXPECT_LT(signX, digitX) << "\"" << block.text << "\" draws " << digit << " before "
                                 << sign;
    }

    ScreenStage stage{2, Arabic, {450, 800}};
};

TEST_F(SignedNumbersRightToLeft, TheAddMovesButtonReadsPlusTwo) {
    const engine::SceneObject* coins = stage.world.FindWithTag("UICoins");
    ASSERT_NE(coins, nullptr);
    const engine::SceneObject* button = coins->FindChild("AddMovesButton");
    ASSERT_NE(button, nullptr);
    const engine::SceneObject* text = button->FindChild("Text");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetComponent<engine::Label>()->Text(), UiText("Item_AddMoves"));
    expectSignLeftOf(*text, "+", "2");
}

TEST_F(SignedNumbersRightToLeft, TheLevelUpBonusReadsPlusItsPoints) {
    engine::SceneObject* canvas = stage.world.FindWithTag("UICanvas");
    engine::SceneObject* window =
        InstantiateThemeTemplate(stage.world, 2, "/UI/LevelUp", canvas, false);
    ASSERT_NE(window, nullptr);
    window->GetComponent<UILevelUpController>()->Initialize(PlayMode::MovesMode, 1200, 2);
    const engine::SceneObject* bonus = FindPart(*window, "LevelUp_ScoreValue", "test");
    stage.Seconds(1.0f); // the count-up to its full value, before the window leaves
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetComponent<engine::Label>()->Text(), "+1,200");
    expectSignLeftOf(*bonus, "+", "1");
}

} // namespace
} // namespace zt::test
