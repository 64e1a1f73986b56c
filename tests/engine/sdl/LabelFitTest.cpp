// Best fit: a label whose text is too big for its box is drawn smaller until it fits, on one
// line when that leaves it larger, else broken into lines; a text that fits keeps its size.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Font.h"
#include "engine/render/Label.h"
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

namespace zt::engine::sdl {
namespace {

TEST(LabelFit, ATooLongTextShrinksIntoItsBoxAndAShortOneKeepsItsSize) {
    struct Case {
        const char* what;
        const char* text;
        Vec2 box;
        bool shrinks;
    };
    const Case cases[] = {
        {"fits as it is", "Close", {200, 40}, false},
        {"one long word", "Achievements", {60, 30}, true},
        {"several words in a short box", "Hasta el siguiente nivel", {92, 26}, true},
    };
    auto renderer = SdlRenderer::Offscreen(400, 200);
    ASSERT_NE(renderer, nullptr);
    World world;
    const CanvasSpace space({0, 0, 0}, 2.0f, 400, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& label = world.CreateObject(c.what).AddComponent<Label>();
        label.SetFont(*LoadFont("Fonts/Exo2-Medium SDF"));
        label.SetText(c.text);
        label.fontSize = 16;
        label.size = c.box;
        label.bestFit = true;
        const TextBlock fitted = label.BlockFor(*renderer, space);
        const Vec2 drawn = renderer->MeasureText(fitted);
        EXPECT_LE(drawn.x, fitted.boxSize.x + 1.0f);
        EXPECT_LE(drawn.y, fitted.boxSize.y + 1.0f);
        EXPECT_EQ(fitted.pixelSize < 32.0f, c.shrinks) << fitted.pixelSize;
        label.bestFit = false;
        EXPECT_FLOAT_EQ(label.BlockFor(*renderer, space).pixelSize, 32.0f);
    }
}

// A one-line label shrinks a word wider than its box rather than breaking it, in any script.
TEST(LabelFit, AOneLineWordShrinksWithinItsBoxAndIsNeverBroken) {
    auto renderer = SdlRenderer::Offscreen(400, 200);
    ASSERT_NE(renderer, nullptr);
    World world;
    const CanvasSpace space({0, 0, 0}, 2.0f, 400, 200);
    for (const char* word : {"Record", "Bestwert", "ベスト", "الأفضل"}) {
        SCOPED_TRACE(word);
        auto& label = world.CreateObject(word).AddComponent<Label>();
        label.SetText(word);
        label.fontSize = 60;
        label.size = {68, 32};
        label.bestFit = true;
        label.oneLine = true;
        const TextBlock fitted = label.BlockFor(*renderer, space);
        TextBlock unbounded = fitted;
        unbounded.boxSize.x = 1e5f;
        const Vec2 drawn = renderer->MeasureText(fitted);
        // Texts are shaped at a few sizes and scaled, which leaves a pixel or two either way.
        EXPECT_LE(drawn.x, 136.0f * 1.02f);
        EXPECT_LE(drawn.y, 64.0f * 1.02f);
        EXPECT_FLOAT_EQ(drawn.y, renderer->MeasureText(unbounded).y) << "broken into lines";
        EXPECT_LT(fitted.pixelSize, 120.0f);
    }
}

} // namespace
} // namespace zt::engine::sdl
