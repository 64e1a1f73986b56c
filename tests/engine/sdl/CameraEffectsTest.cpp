/*
 * Checks what the main camera captures and how blur and glow change the frame, by reading pixels
 * at known spots of one small scene. It holds a white dot, a red square on a camera canvas and a
 * green one on an overlay canvas, too far apart to cover each other. A switched effect is looked
 * for only after another frame has run.
 */
#include "DrawingFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/sdl/SdlRenderer.h"
#include "support/LogCapture.h"

#include <filesystem>

namespace zt::engine::sdl::test {
namespace {

using nlohmann::ordered_json;

// The square is 40 layout units wide, which is 80 pixels on the 640 × 1136 output, and its
// position is measured from the canvas centre with y upward.
ordered_json canvasWithSquare(const char* name, const char* mode, Vec2 at, Color color) {
    return {{"name", name},
            {"components", {{{"type", "Canvas"}, {"renderMode", mode}}}},
            {"children",
             {{{"name", "Square"},
               {"position", {at.x, at.y}},
               {"components",
                {{{"type", "Image"},
                  {"size", {40, 40}},
                  {"color", {color.r, color.g, color.b, 1}}}}}}}}};
}

class CameraEffects : public DrawingFixture {
protected:
    // The base SetUp has to run first, since it makes the world and the drawer used here. The
    // camera belongs to world_, so the pointer kept here is good only until TearDown resets the
    // world.
    void SetUp() override {
        DrawingFixture::SetUp();
        const ordered_json dot = {
            {"name", "Dot"},
            {"components", {{{"type", "MeshRenderer"}, {"size", 2}, {"color", {1, 1, 1, 1}}}}}};
        WriteTemplate(
            "Test/Scene",
            {{"children", ordered_json::array(
                              {CameraObject({0, 0, 0.5, 1}), dot,
                               canvasWithSquare("Card", "Camera", {0, 200}, {1, 0, 0, 1}),
                               canvasWithSquare("Overlay", "Overlay", {0, -200}, {0, 1, 0, 1})})}});
        ASSERT_NE(world_->Instantiate("Test/Scene"), nullptr);
        camera = Camera::Main(*world_);
        ASSERT_NE(camera, nullptr);
    }
    Pixel At(const PixelImage& image, Vec2 layout) {
        // Scales by 2 from the image centre and flips y, because image rows run downward: {0, 200}
        // becomes pixel (320, 168).
        return image.At(static_cast<int>(320 + 2 * layout.x), static_cast<int>(568 - 2 * layout.y));
    }
    Camera* camera = nullptr;
};

TEST_F(CameraEffects, ACaptureHoldsTheWorldAndTheCameraCanvasButNotTheOverlay) {
    RunFrames(1);
    const std::optional<PixelImage> shot = camera->Capture({0, 0, 640, 1136});
    ASSERT_TRUE(shot);
    EXPECT_EQ(At(*shot, {0, 0}), (Pixel{255, 255, 255, 255})); // the dot
    EXPECT_EQ(At(*shot, {0, 200}), (Pixel{255, 0, 0, 255}));   // the camera canvas's card
    EXPECT_EQ(At(*shot, {0, -200}), (Pixel{0, 0, 128, 255}));  // background, no overlay
    // The frame the player sees has the overlay too.
    const PixelImage frame = drawer_->LastFrame();
    EXPECT_EQ(At(frame, {0, -200}), (Pixel{0, 255, 0, 255}));
}

TEST_F(CameraEffects, ACaptureToFileWritesTheRectangleAsJpegOrPng) {
    RunFrames(1);
    const auto dir = assets_ / "shots";
    std::filesystem::create_directories(dir);
    // The share image's rectangle: centred, 0.9 of the width, 1.3 times as high as wide.
    const PixelRect area{32, 194, 576, 748};
    EXPECT_TRUE(camera->CaptureToFile(area, (dir / "ShareImage.jpg").string()));
    EXPECT_TRUE(camera->CaptureToFile(area, (dir / "ShareImage.png").string()));
    EXPECT_GT(std::filesystem::file_size(dir / "ShareImage.jpg"), 1000u);
    // Capturing starts after the two successful writes, so the lines counted belong to the two
    // refusals: an unsupported extension and a rectangle wholly outside the 640 × 1136 frame.
    zt::test::LogCapture log;
    EXPECT_FALSE(camera->CaptureToFile(area, (dir / "ShareImage.gif").string()));
    EXPECT_FALSE(camera->CaptureToFile({700, 1200, 10, 10}, (dir / "outside.png").string()));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(CameraEffects, WithoutADrawingDeviceACaptureFailsWithALogLine) {
    RunFrames(1);
    SetRenderDevice(nullptr);
    zt::test::LogCapture log;
    EXPECT_FALSE(camera->Capture({0, 0, 10, 10}));
    EXPECT_TRUE(log.Contains("no drawing device"));
    // The device is set outside the world and the fixture's members, so the test has to put the
    // drawer back itself.
    SetRenderDevice(drawer_.get());
}

TEST_F(CameraEffects, BlurSoftensTheWorldKeepsOverlaysSharpAndReleasesItsImage) {
    RunFrames(1);
    const PixelImage sharp = drawer_->LastFrame();
    camera->SetBlur(true);
    RunFrames(1);
    EXPECT_EQ(drawer_->Output().HeldEffectImages(), 1);
    const PixelImage blurred = drawer_->LastFrame();
    // The dot's edge (radius 1 unit at 10 units: about 98 pixels) is now a ramp...
    const int edge = 320 + 98;
    // Twelve pixels outside the dot the background has blue but no red, so red found there in the
    // blurred frame must have spread from the white dot.
    EXPECT_EQ(sharp.At(edge + 12, 568).r, 0);
    EXPECT_GT(blurred.At(edge + 12, 568).r, 0);
    // ...while the overlay square stays exactly as it was.
    EXPECT_EQ(At(blurred, {0, -200}), (Pixel{0, 255, 0, 255}));
    camera->SetBlur(false);
    RunFrames(1);
    EXPECT_EQ(drawer_->Output().HeldEffectImages(), 0);
    EXPECT_EQ(drawer_->LastFrame().At(edge + 12, 568).r, 0);
}

TEST_F(CameraEffects, GlowCanBeSwitchedOnAndOffLikeTheBlur) {
    camera->SetGlow(true);
    RunFrames(1);
    EXPECT_EQ(drawer_->Output().HeldEffectImages(), 1);
    // This is the spot sampled in the blur test, where a frame without effects has no red.
    EXPECT_GT(drawer_->LastFrame().At(320 + 98 + 12, 568).r, 0);
    camera->SetGlow(false);
    RunFrames(1);
    EXPECT_EQ(drawer_->Output().HeldEffectImages(), 0);
}

} // namespace
} // namespace zt::engine::sdl::test
