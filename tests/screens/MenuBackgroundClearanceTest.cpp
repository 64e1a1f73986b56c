#include "screens/MenuBackgroundClearance.h"

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/Stage.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// A camera 10 in front of the pieces' plane (about 49 pixels a unit on the 320 x 568 stage) and
// a card of 200 x 200 pixels in the middle of the screen.
TEST(MenuBackgroundClearance, OnlyPiecesStandingWholeInTheOpenShow) {
    test::Stage stage;
    auto& lens = stage.world.CreateObject("MainCamera");
    lens.SetTag("MainCamera");
    lens.AddComponent<engine::Camera>();
    lens.SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& card = stage.world.CreateObject("Panel", stage.canvas);
    card.AddComponent<engine::Image>().size = {200.0f, 200.0f};

    auto& background = stage.world.CreateObject("Background");
    auto& dots = stage.world.CreateObject("Dots", &background);
    const auto piece = [&](const char* name, engine::Vec3 at) {
        auto& dot = stage.world.CreateObject(name, &dots);
        dot.AddComponent<engine::MeshRenderer>().size = 1.0f;
        dot.SetLocalPosition(at);
        return &dot;
    };
    engine::SceneObject* open = piece("Open", {0.0f, 4.0f, 0.0f});
    engine::SceneObject* underTheCardsEdge = piece("UnderTheCardsEdge", {0.0f, 2.0f, 0.0f});
    engine::SceneObject* behindTheCard = piece("BehindTheCard", {0.0f, 0.0f, 0.0f});
    engine::SceneObject* atTheScreensEdge = piece("AtTheScreensEdge", {3.1f, 4.0f, 0.0f});
    stage.Frame();

    ShowOnlyWholeBackgroundPieces(stage.world, background, {&card});
    EXPECT_TRUE(open->ActiveSelf());
    EXPECT_FALSE(underTheCardsEdge->ActiveSelf());
    EXPECT_FALSE(behindTheCard->ActiveSelf());
    EXPECT_FALSE(atTheScreensEdge->ActiveSelf());

    // Moved clear, a hidden piece shows again.
    underTheCardsEdge->SetLocalPosition({-1.5f, 4.0f, 0.0f});
    ShowOnlyWholeBackgroundPieces(stage.world, background, {&card});
    EXPECT_TRUE(underTheCardsEdge->ActiveSelf());
}

} // namespace
} // namespace zt
