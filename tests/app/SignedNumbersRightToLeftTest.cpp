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

#include <gtest/gtest.h>
#include <limits>

namespace zt::test {
namespace {

constexpr std::int32_t Arabic = 11;
constexpr engine::Color White{1, 1, 1, 1};
constexpr engine::Color Black{0, 0, 0, 1};

// A text drawn white on black, as grey levels, with its ink's bounds.
struct Drawn {
    int width = 0;
    int height = 0;
    std::vector<int> grey;
    int minX = std::numeric_limits<int>::max(), minY = minX, maxX = -1, maxY = -1;
    int At(int x, int y) const { return grey[static_cast<std::size_t>(y * width + x)]; }
};

Drawn draw(engine::sdl::SdlRenderer& out, engine::TextBlock block) {
    const int width = out.Width();
    const int height = out.Height();
    block.color = White;
    block.center = {width / 2.0f, height / 2.0f};
    out.BeginFrame();
    out.Clear(Black);
    out.DrawText(block);
    const engine::PixelImage image = out.ReadPixels({0, 0, width, height});
    out.EndFrame();
    Drawn drawn{width, height, std::vector<int>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int g = image.At(x, y).g;
            drawn.grey[static_cast<std::size_t>(y * width + x)] = g;
            if (g > 40) {
                drawn.minX = std::min(drawn.minX, x);
                drawn.maxX = std::max(drawn.maxX, x);
                drawn.minY = std::min(drawn.minY, y);
                drawn.maxY = std::max(drawn.maxY, y);
            }
        }
    }
    return drawn;
}

// The middle x of where `glyph` (drawn alone) best matches the line: the least squared
// difference over the glyph's ink box, tried at every place in the line.
float glyphCenterIn(const Drawn& line, const Drawn& glyph) {
    const int w = glyph.maxX - glyph.minX + 1;
    const int h = glyph.maxY - glyph.minY + 1;
    long best = std::numeric_limits<long>::max();
    int bestX = -1;
    for (int oy = line.minY - 2; oy + h <= line.maxY + 3; ++oy) {
        for (int ox = line.minX - 2; ox + w <= line.maxX + 3; ++ox) {
            long sum = 0;
            for (int y = 0; y < h && sum < best; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int d =
                        line.At(ox + x, oy + y) - glyph.At(glyph.minX + x, glyph.minY + y);
                    sum += static_cast<long>(d) * d;
                }
            }
            if (sum < best) {
                best = sum;
                bestX = ox;
            }
        }
    }
    return static_cast<float>(bestX) + w / 2.0f;
}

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
        block.boxSize = {1e5f, 1e5f};
        const Drawn line = draw(out, block);
        ASSERT_GE(line.maxX, 0) << block.text << " drew nothing";
        engine::TextBlock alone = block;
        alone.text = sign;
        const float signX = glyphCenterIn(line, draw(out, alone));
        alone.text = digit;
        const float digitX = glyphCenterIn(line, draw(out, alone));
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
