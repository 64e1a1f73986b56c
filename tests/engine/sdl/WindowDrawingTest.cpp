// A window without a GPU draws its frames the way the offscreen image does; only sprites that
// are not upright rectangles are drawn differently there, sampled bilinearly as a GPU would.

#include "DrawingFixture.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SoftwareRasteriser.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace zt::engine::sdl::test {
namespace {

using nlohmann::ordered_json;

TEST(SoftwareRasteriser, IsToldFromAGpuByTheDriversName) {
    const struct {
        std::string_view glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        // A GPU's driver may name LLVM too (AMD's compiles its shaders with it).
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamesSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

// SDL's software renderer in the window stands for any renderer that draws on the CPU (Mesa's
// llvmpipe under Xvfb is told apart by its name, above): the test then does not depend on
// the X server's graphics driver.
class WindowDrawing : public DrawingFixture {
protected:
    WindowDrawing() : DrawingFixture({320, 568}) {}

    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "DISPLAY is not set: the window test needs an X server";
        }
        DrawingFixture::SetUp();
        setenv("SDL_RENDER_DRIVER", "software", 1);
        window_ = SdlBackend::Open(screen_, "Zentarow drawing test");
        unsetenv("SDL_RENDER_DRIVER");
        ASSERT_NE(window_, nullptr);
        const ScreenSize shown = window_->Screen();
        ASSERT_EQ(shown.width, screen_.width);
        ASSERT_EQ(shown.height, screen_.height);
    }

    void TearDown() override {
        window_.reset();
        DrawingFixture::TearDown();
    }

    std::unique_ptr<SdlBackend> window_;
};

TEST_F(WindowDrawing, AFrameIsTheOffscreenPictureOfTheSameWorld) {
    // Discs with their smooth rims, a blended and stretched sprite, text: what nearly every
    // frame of the game is made of.
    const ordered_json dot = {
        {"name", "Dot"},
        {"position", {-0.7, 0.4, 0}},
        {"components", {{{"type", "MeshRenderer"}, {"size", 1.3}, {"color", {0.9, 0.3, 0.3, 1}}}}}};
    const ordered_json faint = {
        {"name", "Faint"},
        {"position", {0.6, -0.2, 0}},
        {"components", {{{"type", "MeshRenderer"}, {"size", 2.1}, {"color", {0.2, 0.5, 1, 0.5}}}}}};
    const ordered_json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}}}},
        {"children",
         {{{"name", "Card"},
           {"position", {0, -150}},
           {"components",
            {{{"type", "Image"}, {"size", {170, 60}}, {"color", {1, 0.8, 0.2, 0.7}}}}}},
          {{"name", "Text"},
           {"position", {0, 180}},
           {"components", {{{"type", "Label"}, {"text", "Level 12"}, {"fontSize", 30}}}}}}}};
    WriteTemplate("Test/Scene", {{"children", ordered_json::array({CameraObject({0.1, 0.2, 0.3, 1}),
                                                                   dot, faint, canvas})}});
    ASSERT_NE(world_->Instantiate("Test/Scene"), nullptr);
    window_->KeepLastFrame(true);
    ASSERT_EQ(engine::RunFrames(*world_, *window_, 2).frames, 2);
    const PixelImage shown = window_->LastFrame();
    drawer_->Draw(*world_, screen_);
    const PixelImage offscreen = drawer_->LastFrame();
    ASSERT_EQ(shown.width, offscreen.width);
    ASSERT_EQ(shown.height, offscreen.height);
    int differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            differing += shown.At(x, y) == offscreen.At(x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    // And something was drawn: the background, the disc, the text's box are not one colour.
    EXPECT_EQ(shown.At(2, 2), (Pixel{26, 51, 77, 255}));
    EXPECT_NE(shown.At(shown.width / 2, shown.height / 2), shown.At(2, 2));
}

// The corners of an upright w x h rectangle at x, y with the whole sprite across it, as two
// triangles in the order the offscreen drawing copies directly ...
std::vector<MeshVertex> upright(float x, float y, float w, float h) {
    const Color c{1, 1, 1, 1};
    return {{{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}},     {{x + w, y + h}, c, {1, 1}},
            {{x, y}, c, {0, 0}}, {{x + w, y + h}, c, {1, 1}}, {{x, y + h}, c, {0, 1}}};
}

// ... and the same rectangle cut along its other diagonal, which only triangles draw.
std::vector<MeshVertex> crossCut(float x, float y, float w, float h) {
    const Color c{1, 1, 1, 1};
    return {{{x + w, y}, c, {1, 0}}, {{x + w, y + h}, c, {1, 1}}, {{x, y + h}, c, {0, 1}},
            {{x, y + h}, c, {0, 1}}, {{x, y}, c, {0, 0}},         {{x + w, y}, c, {1, 0}}};
}

TEST_F(WindowDrawing, ASpriteDrawnAsTrianglesIsSampledAsAnUprightCopyIs) {
    // A circle stretched well past its own size, whose soft rim shows how it was sampled: the
    // nearest texel would give a rim of steps, a few levels of grey apart.
    Renderer& renderer = window_->CaptureRenderer();
    const Color black{0, 0, 0, 1};
    renderer.Clear(black);
    renderer.DrawSprite("Circle", upright(10, 10, 140, 140), BlendMode::Alpha);
    renderer.DrawSprite("Circle", crossCut(170, 10, 140, 140), BlendMode::Alpha);
    // Half of it once more over the first: a seam drawn twice would show.
    renderer.DrawSprite("Circle", crossCut(10, 200, 140, 140), BlendMode::Add);
    renderer.DrawSprite("Circle", upright(170, 200, 140, 140), BlendMode::Add);
    const PixelImage image = renderer.ReadPixels({0, 0, 320, 568});
    int worst = 0;
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 150; ++x) {
            for (const int top : {10, 200}) {
                const Pixel copied = image.At(x + (top == 10 ? 0 : 160), y + top);
                const Pixel cut = image.At(x + (top == 10 ? 160 : 0), y + top);
                worst = std::max({worst, std::abs(copied.r - cut.r), std::abs(copied.g - cut.g),
                                  std::abs(copied.b - cut.b)});
            }
        }
    }
    EXPECT_LE(worst, 2);
    // Nothing lands outside the rectangle.
    EXPECT_EQ(image.At(169, 80), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(image.At(240, 151), (Pixel{0, 0, 0, 255}));
}

} // namespace
} // namespace zt::engine::sdl::test
