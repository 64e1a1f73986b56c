#include "app/GameScene.h"
#include "app/ScreenLook.h"
#include "play/PlayerData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::test {
namespace {

// Each drawing call of a frame as a line, for a message that names what still moves.
class CallLines final : public engine::Renderer {
public:
    explicit CallLines(engine::Renderer& sizes) : sizes_(sizes) {}
    int Width() const override { return sizes_.Width(); }
    int Height() const override { return sizes_.Height(); }
    void Clear(engine::Color) override { lines.push_back("clear"); }
    void FillPolygon(std::span<const engine::Vec2> corners, engine::Color c) override {
        lines.push_back("polygon " + point(corners[0]) + colour(c));
    }
    void FillCircle(engine::Vec2 center, float radius, engine::Color c) override {
        lines.push_back("circle " + point(center) + std::to_string(radius) + colour(c));
    }
    void DrawSprite(std::string_view sprite, std::span<const engine::MeshVertex> triangles,
                    engine::BlendMode) override {
        lines.push_back("sprite " + std::string(sprite) + " " + point(triangles[0].position) +
                        colour(triangles[0].color));
    }
    void DrawLineStrip(std::span<const engine::LinePoint> points) override {
        lines.push_back("line " + point(points[0].position));
    }
    void DrawText(const engine::TextBlock& block) override {
        lines.push_back("text " + std::string(block.text) + " " + point(block.center) +
                        colour(block.color));
    }
    engine::Vec2 MeasureText(const engine::TextBlock& block) override {
        return sizes_.MeasureText(block);
    }
    void SetClip(const engine::PixelRect*) override {}
    void ApplyEffect(engine::ImageEffect) override {}
    void ReleaseEffect(engine::ImageEffect) override {}
    engine::PixelImage ReadPixels(const engine::PixelRect&) override { return {}; }

    std::vector<std::string> lines;

private:
    static std::string point(engine::Vec2 p) {
        return std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    }
    static std::string colour(engine::Color c) {
        return std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b) + "/" +
               std::to_string(c.a);
    }
    engine::Renderer& sizes_;
};

std::vector<std::string> callsOf(ScreenStage& stage) {
    engine::sdl::SdlRenderer& out = stage.drawer->Output();
    out.BeginFrame();
    CallLines lines(out);
    engine::DrawWorld(stage.world, lines);
    out.EndFrame();
    return lines.lines;
}

// A returning player's board left alone: once the start's animations are over and the
// background and the pieces' spin have come to rest, every frame draws exactly the picture before
// it, so a window or the page has nothing to show again.
TEST(StillBoard, AReturningPlayersBoardLeftAloneDrawsTheSamePictureFrameAfterFrame) {
    for (std::int32_t theme : {0, 1, 2}) {
        ScreenStage stage(theme, 0, {390, 844});
        app::MarkTutorialsDone();
        EXPECT_TRUE(ConfigDataController::Instance().SaveData());
        SceneParameter::Instance().PlayType(ToInt(PlayType::Easy));
        SceneParameter::Instance().PlayMode(ToInt(PlayMode::MovesMode));
        stage.Frames(1);
        ASSERT_TRUE(stage.world.LoadScene("Game"));
        stage.Seconds(9.0f);
        const std::vector<std::string> before = callsOf(stage);
        for (int frame = 0; frame < 5; ++frame) {
            stage.Frames(1);
            const std::vector<std::string> now = callsOf(stage);
            ASSERT_EQ(now.size(), before.size()) << "theme " << theme;
            for (std::size_t i = 0; i < now.size(); ++i) {
                ASSERT_EQ(now[i], before[i]) << "theme " << theme << ", call " << i;
            }
        }
    }
}

} // namespace
} // namespace zt::test
