#pragma once

// A headless world for the presentation tests: the game's templates, the drawing and
// presentation components registered, the settings record in a temporary folder, and frames
// stepped at a fixed frame time. A GameController stand-in (tagged "GameController") records
// every status broadcast it receives; a recording renderer reads back the text that was drawn.

#include "autotrace/AutoTraceComponents.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/WorldDrawing.h"
#include "persistence/ConfigDataController.h"
#include "platform/DataFolder.h"
#include "presentation/IReceiveGameStatus.h"
#include "presentation/PositionInfo.h"
#include "presentation/PresentationComponents.h"
#include "screens/ScreenComponents.h"
#include "support/TemporaryDataFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace zt::test {

class StatusRecorder : public engine::Component, public IReceiveGameStatus {
public:
    void OnReceiveGameStatus(GameStatus status) override {
        received.push_back(status);
        frames.push_back(World().FrameCount());
    }
    std::vector<GameStatus> received;
    std::vector<std::int64_t> frames;
};

// Keeps the text and the circles drawn in one frame.
class RecordingRenderer : public engine::Renderer {
public:
    RecordingRenderer(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Clear(engine::Color) override {}
    void FillPolygon(std::span<const engine::Vec2>, engine::Color) override {}
    void FillCircle(engine::Vec2 center, float radius, engine::Color color) override {
        circles.push_back({center, radius, color});
    }
    void DrawSprite(std::string_view, std::span<const engine::MeshVertex>,
                    engine::BlendMode) override {}
    void DrawLineStrip(std::span<const engine::LinePoint>) override {}
    void DrawText(const engine::TextBlock& block) override {
        texts.push_back({std::string(block.text), block.pixelSize, block.color, block.center});
    }
    engine::Vec2 MeasureText(const engine::TextBlock& block) override {
        return {block.pixelSize * 0.5f * static_cast<float>(block.text.size()), block.pixelSize};
    }
    void SetClip(const engine::PixelRect*) override {}
    void ApplyEffect(engine::ImageEffect) override {}
    void ReleaseEffect(engine::ImageEffect) override {}
    engine::PixelImage ReadPixels(const engine::PixelRect&) override { return {}; }

    struct Text {
        std::string text;
        float pixelSize;
        engine::Color color;
        engine::Vec2 center;
    };
    struct Circle {
        engine::Vec2 center;
        float radius;
        engine::Color color;
    };
    std::vector<Text> texts;
    std::vector<Circle> circles;

    bool DrewText(const std::string& text) const {
        for (const auto& t : texts) {
            if (t.text == text) {
                return true;
            }
        }
        return false;
    }

private:
    int width_;
    int height_;
};

class Stage {
public:
    static constexpr int kFps = 25;
    static constexpr float kFrame = 1.0f / kFps;

    Stage() : world(ZT_TEST_ASSETS_DIR) {
        platform::SetDataFolder(data.Path());
        ConfigDataController::ResetInstance();
        PositionInfo::SetScreenSize(320, 568);
        engine::RegisterRenderComponents(world.Templates());
        RegisterPresentationComponents(world.Templates());
        RegisterScreenComponents(world.Templates());
        // The play interface carries the tutorial's message, and the themes its guidance.
        RegisterAutoTraceComponents(world.Templates());
        world.SetTargetFrameRate(kFps);
        auto& controller = world.CreateObject("GameController");
        controller.SetTag("GameController");
        status = &controller.AddComponent<StatusRecorder>();
        canvas = &world.CreateObject("UICanvas");
        canvas->SetTag("UICanvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~Stage() { ConfigDataController::ResetInstance(); }

    void Frame() { world.StepFrame({}, kFrame, {320, 568}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Frames until the stage clock has advanced by `seconds` from now (rounded to frames).
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Steps until done() holds (at most maxFrames) and returns the frames it took.
    template <typename Done> int FramesUntil(Done done, int maxFrames = 1000) {
        for (int i = 1; i <= maxFrames; ++i) {
            Frame();
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    engine::SceneObject* Make(const std::string& path, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* made = world.Instantiate(path, parent);
        EXPECT_NE(made, nullptr) << path;
        return made;
    }

    // What the world would draw now.
    RecordingRenderer Draw() {
        RecordingRenderer renderer(320, 568);
        engine::DrawWorld(world, renderer);
        return renderer;
    }

    TemporaryDataFolder data;
    engine::World world;
    StatusRecorder* status = nullptr;
    engine::SceneObject* canvas = nullptr;
};

} // namespace zt::test
