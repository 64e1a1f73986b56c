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

} // namespace
} // namespace zt::engine::sdl
