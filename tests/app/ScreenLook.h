#pragma once

// What a screen looks like, read from its pixels: the whole app's scenes run headless, a frame
// is drawn into an offscreen image on demand (and once more without its texts), and every label
// on screen is measured: where its text lies, the panel it sits on, and the contrast of its
// glyphs against what is drawn behind them.
//
// The contrast is the ratio of relative luminances (as the web's accessibility guidelines
// define it) between the glyphs' own pixels (those the text changed most) and the same pixels
// drawn without any text.

#include "app/Scenes.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/WorldDrawing.h"
#include "engine/sdl/OffscreenDrawer.h"
#include "engine/sdl/SdlRenderer.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/RankingDataController.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "services/Lang.h"
#include "services/SceneParameter.h"
#include "support/TemporaryDataFolder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt::test {

// One label as drawn.
struct LabelLook {
    std::string name; // the object path from the screen's root, for messages
    std::string text;
    engine::PixelRect ink;                  // where its lines lie, clipped to nothing
    std::optional<engine::PixelRect> panel; // the image it sits on, if an ancestor has one
    double contrast = 0.0;                  // 0 when nothing of it is visible
    float pixelSize = 0.0f;                 // the text's size on screen
};

struct ScreenShot {
    engine::PixelImage image;
    std::vector<LabelLook> labels;
};

inline double Luminance(engine::Pixel p) {
    auto channel = [](std::uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

inline double ContrastRatio(engine::Pixel a, engine::Pixel b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Whether inner lies within outer, give or take `slack` pixels.
inline bool Inside(const engine::PixelRect& inner, const engine::PixelRect& outer, int slack = 1) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// The same drawing without any text: what lies behind the labels.
class WithoutText final : public engine::Renderer {
public:
    explicit WithoutText(engine::Renderer& out) : out_(out) {}
    int Width() const override { return out_.Width(); }
    int Height() const override { return out_.Height(); }
    void Clear(engine::Color c) override { out_.Clear(c); }
    void FillPolygon(std::span<const engine::Vec2> corners, engine::Color c) override {
        out_.FillPolygon(corners, c);
    }
    void FillCircle(engine::Vec2 center, float radius, engine::Color c) override {
        out_.FillCircle(center, radius, c);
    }
    void DrawSprite(std::string_view sprite, std::span<const engine::MeshVertex> triangles,
                    engine::BlendMode blend) override {
        out_.DrawSprite(sprite, triangles, blend);
    }
    void DrawLineStrip(std::span<const engine::LinePoint> points) override {
        out_.DrawLineStrip(points);
    }
    void DrawText(const engine::TextBlock&) override {}
    engine::Vec2 MeasureText(const engine::TextBlock& block) override {
        return out_.MeasureText(block);
    }
    void SetClip(const engine::PixelRect* clip) override { out_.SetClip(clip); }
    void ApplyEffect(engine::ImageEffect effect) override { out_.ApplyEffect(effect); }
    void ReleaseEffect(engine::ImageEffect effect) override { out_.ReleaseEffect(effect); }
    engine::PixelImage ReadPixels(const engine::PixelRect& area) override {
        return out_.ReadPixels(area);
    }

private:
    engine::Renderer& out_;
};

class ScreenStage {
public:
    ScreenStage(std::int32_t theme, std::int32_t language, engine::ScreenSize screen)
        : world(ZT_TEST_ASSETS_DIR), screen_(screen) {
        platform::SetDataFolder(folder.Path());
        resetRecords();
        ConfigDataController& config = ConfigDataController::Instance();
        (void)config.LoadData();
        config.SetSkinId(theme);
        config.SetLangId(language);
        EXPECT_TRUE(config.SaveData());
        SceneParameter::Instance().RandomSeed(20261222);
        world.SetTargetFrameRate(25);
        app::RegisterScenes(world);
        backend = std::make_unique<engine::HeadlessBackend>(screen);
        drawer = engine::sdl::OffscreenDrawer::Create(screen);
    }
    ~ScreenStage() {
        world.Shutdown();
        resetRecords();
    }
    ScreenStage(const ScreenStage&) = delete;
    ScreenStage& operator=(const ScreenStage&) = delete;

    static void resetRecords() {
        Lang::ResetInstance();
        ConfigDataController::ResetInstance();
        GameDataController::ResetInstance();
        ScoreDataController::ResetInstance();
        RankingDataController::ResetInstance();
        SceneParameter::Instance().Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::RunOneFrame(world, *backend);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 25.0f + 0.999f)); }
    // Frames until the condition holds, at most limit; false when it never does.
    template <typename Condition> bool FramesUntil(Condition condition, int limit = 500) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            Frames(1);
        }
        return condition();
    }

    // The frame as it stands, with the labels under root (every label when root is nullptr).
    ScreenShot Capture(const engine::SceneObject* root = nullptr) {
        engine::sdl::SdlRenderer& out = drawer->Output();
        const engine::PixelRect all{0, 0, screen_.width, screen_.height};
        ScreenShot shot;
        out.BeginFrame();
        engine::DrawWorld(world, out);
        shot.image = out.ReadPixels(all);
        out.EndFrame();
        out.BeginFrame();
        WithoutText bare(out);
        engine::DrawWorld(world, bare);
        const engine::PixelImage behind = out.ReadPixels(all);
        out.EndFrame();

        engine::ForEachActiveObject(world, [&](engine::SceneObject& object) {
            auto* label = object.GetComponent<engine::Label>();
            if (label == nullptr || !label->Enabled() || label->Text().empty() ||
                label->color.a < 0.3f || (root != nullptr && !isUnder(object, *root))) {
                return true;
            }
            const std::unique_ptr<engine::DrawSpace> space = spaceOf(object);
            if (space == nullptr) {
                return true;
            }
            const engine::TextBlock block = label->BlockFor(out, *space);
            if (block.pixelSize < 1.0f) {
                return true;
            }
            LabelLook look;
            look.ink = inkOf(block, out.MeasureText(block));
            if (!Overlap(look.ink, all)) {
                return true; // parked out of sight, as a hidden window is
            }
            look.name = pathOf(object, root);
            look.text = label->Text();
            look.pixelSize = block.pixelSize;
            look.panel = panelOf(object, *space);
            look.contrast = contrastIn(look.ink, shot.image, behind);
            shot.labels.push_back(std::move(look));
            return true;
        });
        return shot;
    }

    // The pixel rectangle an image covers now (upright images only).
    std::optional<engine::PixelRect> ImageRect(const engine::SceneObject& object) {
        const auto* image = object.GetComponent<engine::Image>();
        const std::unique_ptr<engine::DrawSpace> space = spaceOf(object);
        if (image == nullptr || space == nullptr) {
            return std::nullopt;
        }
        return quadRect(object, image->size, image->pivot, *space);
    }

    engine::ScreenSize Screen() const { return screen_; }
    // Pixels per layout unit of the interface on this screen.
    float LayoutScale() const {
        const engine::SceneObject* canvas = world.FindWithTag("UICanvas");
        const auto* c = canvas != nullptr ? canvas->GetComponent<engine::Canvas>() : nullptr;
        return c != nullptr ? c->ScaleFor(screen_) : 1.0f;
    }

    TemporaryDataFolder folder;
    engine::World world;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::sdl::OffscreenDrawer> drawer;

private:
    static bool isUnder(const engine::SceneObject& object, const engine::SceneObject& root) {
        for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
            if (o == &root) {
                return true;
            }
        }
        return false;
    }
    static std::string pathOf(const engine::SceneObject& object, const engine::SceneObject* root) {
        std::string path = object.Name();
        for (const engine::SceneObject* o = object.Parent(); o != nullptr && o != root;
             o = o->Parent()) {
            path = o->Name() + "/" + path;
        }
        return path;
    }

    // The canvas's layout for an interface element; the main camera's view for the world and
    // for canvases placed in it.
    std::unique_ptr<engine::DrawSpace> spaceOf(const engine::SceneObject& object) const {
        for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
            if (const auto* canvas = o->GetComponent<engine::Canvas>()) {
                if (canvas->renderMode != engine::Canvas::RenderMode::World) {
                    return std::make_unique<engine::CanvasSpace>(canvas->SpaceFor(screen_));
                }
                break;
            }
        }
        if (const engine::Camera* camera = engine::Camera::Main(world)) {
            return std::make_unique<engine::Perspective>(camera->ViewFor(screen_));
        }
        return nullptr;
    }

    static engine::PixelRect inkOf(const engine::TextBlock& block, engine::Vec2 measured) {
        float left = block.center.x - measured.x / 2.0f;
        if (block.align == engine::TextAlign::Left) {
            left = block.center.x - block.boxSize.x / 2.0f;
        } else if (block.align == engine::TextAlign::Right) {
            left = block.center.x + block.boxSize.x / 2.0f - measured.x;
        }
        // The measured height holds whole lines with their spacing; the glyphs of a line lie
        // within its em square, so the spacing above the first and below the last is left out.
        const float lines = std::max(1.0f, std::round(measured.y / (1.35f * block.pixelSize)));
        const float spacing = std::max(0.0f, measured.y / lines - block.pixelSize);
        const float height = measured.y - spacing;
        const float top = block.center.y - height / 2.0f;
        return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                static_cast<int>(std::ceil(measured.x)), static_cast<int>(std::ceil(height))};
    }

    static std::optional<engine::PixelRect> quadRect(const engine::SceneObject& object,
                                                     engine::Vec2 size, engine::Vec2 pivot,
                                                     const engine::DrawSpace& space) {
        const engine::Quad quad = engine::ObjectQuad(object, size, pivot);
        float x0 = 1e9f;
        float y0 = 1e9f;
        float x1 = -1e9f;
        float y1 = -1e9f;
        for (const engine::Vec3& corner : quad.corners) {
            const std::optional<engine::Vec2> p = space.ToPixels(corner);
            if (!p) {
                return std::nullopt;
            }
            x0 = std::min(x0, p->x);
            y0 = std::min(y0, p->y);
            x1 = std::max(x1, p->x);
            y1 = std::max(y1, p->y);
        }
        return engine::PixelRect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                                 static_cast<int>(std::ceil(x1 - x0)),
                                 static_cast<int>(std::ceil(y1 - y0))};
    }

    // The first visible image on the label's own object or above it.
    std::optional<engine::PixelRect> panelOf(const engine::SceneObject& object,
                                             const engine::DrawSpace& space) const {
        for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
            const auto* image = o->GetComponent<engine::Image>();
            if (image != nullptr && image->Enabled() && image->color.a > 0.05f &&
                image->fillMethod == engine::Image::FillMethod::None) {
                return quadRect(*o, image->size, image->pivot, space);
            }
            if (o->GetComponent<engine::Canvas>() != nullptr) {
                break;
            }
        }
        return std::nullopt;
    }

    // The glyphs' pixels are those the text changed the most (at least three quarters of the
    // largest change: the cores of the strokes, not their smoothed edges); each is compared with
    // the same pixel drawn without text, and the middle of those ratios is the label's contrast.
    double contrastIn(const engine::PixelRect& ink, const engine::PixelImage& with,
                      const engine::PixelImage& without) const {
        const int x0 = std::max(0, ink.x);
        const int y0 = std::max(0, ink.y);
        const int x1 = std::min(with.width, ink.x + ink.width);
        const int y1 = std::min(with.height, ink.y + ink.height);
        auto change = [&](int x, int y) {
            const engine::Pixel a = with.At(x, y);
            const engine::Pixel b = without.At(x, y);
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        int largest = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                largest = std::max(largest, change(x, y));
            }
        }
        if (largest == 0) {
            return 0.0;
        }
        std::vector<double> ratios;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (change(x, y) * 4 >= largest * 3) {
                    ratios.push_back(ContrastRatio(with.At(x, y), without.At(x, y)));
                }
            }
        }
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        return ratios[ratios.size() / 2];
    }

    engine::ScreenSize screen_;
};

} // namespace zt::test
