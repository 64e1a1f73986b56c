#include "RecordingRenderer.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/TrailRenderer.h"
#include "support/LogCapture.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zt::engine::sdl::test {
namespace {

// Shoelace formula: the cross products of neighbouring corners add up to twice the area, and the
// modulo joins the last corner to the first. The absolute value makes either winding count alike,
// and an empty outline gives 0. The unit square sums to 2 and returns 1.
float area(const std::vector<Vec2>& fan) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < fan.size(); ++i) {
        const Vec2 a = fan[i];
        const Vec2 b = fan[(i + 1) % fan.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::abs(sum) * 0.5f;
}

TEST(ImageFill, ShowsTheShareOfTheImageFromItsOrigin) {
    using M = Image::FillMethod;
    struct Case {
        const char* what;
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Rect within; // every point of the outline lies in here
    };
    // Outlines live in the unit square with y upward. In these cases origin 0 is the left and 1
    // the right for a horizontal fill, and 1 is the top for a vertical one; radial fills start at
    // the bottom for 0, the right for 1 and the top for 2.
    const Case cases[] = {
        {"no fill shows all", M::None, 0, true, 0.3f, 1.0f, {0, 0, 1, 1}},
        {"left quarter", M::Horizontal, 0, true, 0.25f, 0.25f, {0, 0, 0.25f, 1}},
        {"right quarter", M::Horizontal, 1, true, 0.25f, 0.25f, {0.75f, 0, 0.25f, 1}},
        {"top third", M::Vertical, 1, true, 1.0f / 3, 1.0f / 3, {0, 2.0f / 3, 1, 1.0f / 3}},
        {"radial quarter from the top, clockwise",
         M::Radial360,
         2,
         true,
         0.25f,
         0.25f,
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"radial half from the bottom, counter-clockwise",
         M::Radial360,
         0,
         false,
         0.5f,
         0.5f,
         {0.5f, 0, 0.5f, 1}},
        {"radial three quarters", M::Radial360, 2, true, 0.75f, 0.75f, {0, 0, 1, 1}},
        {"radial eighth ends on a corner",
         M::Radial360,
         1,
         false,
         0.125f,
         0.125f,
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"more than all is all", M::Radial360, 2, true, 1.7f, 1.0f, {0, 0, 1, 1}},
    };
    // The area alone would accept the right share taken from the wrong side, so the bounds pin
    // down where it lies. The radial eighth, for instance, is the triangle (0.5, 0.5), (1, 0.5),
    // (1, 1) with area 0.125.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vec2> outline = FillOutline(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(area(outline), c.area, 1e-4f);
        for (Vec2 p : outline) {
            EXPECT_GE(p.x, c.within.x - 1e-5f);
            EXPECT_LE(p.x, c.within.x + c.within.width + 1e-5f);
            EXPECT_GE(p.y, c.within.y - 1e-5f);
            EXPECT_LE(p.y, c.within.y + c.within.height + 1e-5f);
        }
    }
    // Zero or negative amounts give no outline at all, while an amount above 1 is cut to the full
    // image in the table.
    EXPECT_TRUE(FillOutline(M::Radial360, 2, true, 0.0f).empty());
    EXPECT_TRUE(FillOutline(M::Horizontal, 0, true, -1.0f).empty());
}

class Drawables : public ::testing::Test {
protected:
    SceneObject& Object(Vec3 at = {}) {
        SceneObject& object = world.CreateObject("Object");
        object.SetLocalPosition(at);
        return object;
    }
    // Advances the world by dt seconds with empty input. It draws nothing, so tests call Draw
    // themselves.
    void Step(float dt) { world.StepFrame({}, dt, {640, 1136}); }

    World world;
    // The game's camera: z = -10, 60 degrees, on a 640 × 1136 output.
    Perspective view{Mat4::Translation({0, 0, -10}), 60.0f, 640.0f, 1136.0f};
    RecordingRenderer renderer;
};

TEST_F(Drawables, ACubeShowsOnlyTheFacesTurnedTowardTheCamera) {
    struct Case {
        Vec3 angles;
        std::size_t faces;
    };
    // Turned by multiples of 90 degrees, the cube has its side faces edge-on or facing away,
    // leaving one. A turn about y alone brings in a second, and a turn about several axes shows
    // three, the most a cube can.
    const Case cases[] = {
        {{0, 0, 0}, 1},  {{0, 90, 0}, 1},           {{90, 0, 0}, 1},
        {{0, 45, 0}, 2}, {{22.5f, 240, 202.5f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angles.x) + "," + std::to_string(c.angles.y));
        SceneObject& object = Object();
        object.SetLocalEulerAngles(c.angles);
        auto& cube = object.AddComponent<MeshRenderer>();
        cube.mesh = MeshRenderer::Mesh::Cube;
        cube.size = 1.0f;
        // Cubes from earlier cases stay in the world, but only this one is drawn, so clearing the
        // list leaves just its faces to count.
        renderer.polygons.clear();
        cube.Draw(renderer, view);
        EXPECT_EQ(renderer.polygons.size(), c.faces);
    }
}

TEST_F(Drawables, AnUnturnedCubeShowsItsFrontFaceAtItsProjectedSize) {
    auto& cube = Object().AddComponent<MeshRenderer>();
    cube.mesh = MeshRenderer::Mesh::Cube;
    cube.size = 1.0f;
    cube.Draw(renderer, view);
    ASSERT_EQ(renderer.polygons.size(), 1u);
    const auto& face = renderer.polygons[0].corners;
    // The front face is half a unit nearer: 9.5 units away.
    const float side = view.FocalPixels() / 9.5f;
    // One of two successive edges is horizontal and the other vertical, so their x extents add up
    // to one side whichever corner comes first. That side is about 983.8 / 9.5 = 103.6 pixels.
    EXPECT_NEAR(std::abs(face[1].x - face[0].x) + std::abs(face[2].x - face[1].x), side, 0.01f);
}

TEST_F(Drawables, ADotsSizeFollowsItsScaleAndItsDistance) {
    SceneObject& near = Object({0, 0, -5});
    near.SetLocalScale({2, 2, 2});
    near.AddComponent<MeshRenderer>().size = 0.8f;
    near.GetComponent<MeshRenderer>()->Draw(renderer, view);
    ASSERT_GE(renderer.circles.size(), 1u);
    // A size of 0.8 scaled by 2 is a diameter of 1.6, hence a radius of 0.8 units, seen from 5
    // units away: about 157 pixels.
    EXPECT_NEAR(renderer.circles[0].radius, 0.8f * view.FocalPixels() / 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(renderer.circles[0].center.x, 320.0f);
    // Behind the camera nothing is drawn.
    renderer.circles.clear();
    Object({0, 0, -20}).AddComponent<MeshRenderer>().Draw(renderer, view);
    EXPECT_TRUE(renderer.circles.empty());
}

TEST_F(Drawables, ALightGlowsOverItsRangeAndNotAtZeroIntensity) {
    auto& light = Object().AddComponent<Light>();
    light.range = 2.0f;
    light.Draw(renderer, view);
    ASSERT_EQ(renderer.sprites, (std::vector<std::string>{"SoftDot"}));
    light.intensity = 0.0f;
    light.Draw(renderer, view);
    // The list was not cleared, so a count still at 1 means that the second Draw added nothing.
    EXPECT_EQ(renderer.sprites.size(), 1u);
}

TEST_F(Drawables, ARoundLineIsItsSegmentsWithADiscAtEveryPointOverItsGlow) {
    auto& line = Object().AddComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line.startWidth = line.endWidth = 0.2f;
    line.Draw(renderer, view);
    // Plain, it is one strip with square ends and no glow.
    ASSERT_EQ(renderer.strips.size(), 1u);
    EXPECT_TRUE(renderer.circles.empty());
    EXPECT_TRUE(renderer.sprites.empty());

    renderer.strips.clear();
    line.round = true;
    line.glowWidth = 0.6f;
    line.Draw(renderer, view);
    ASSERT_EQ(renderer.strips.size(), 2u);
    for (const auto& segment : renderer.strips) {
        EXPECT_EQ(segment.size(), 2u);
    }
    ASSERT_EQ(renderer.circles.size(), 3u);
    const float pixels = view.FocalPixels() / 10.0f;
    for (const auto& disc : renderer.circles) {
        EXPECT_NEAR(disc.radius, 0.1f * pixels, 1e-3f);
    }
    // The glow is soft dots no further apart than a fifth of its width, so it shows no beads.
    ASSERT_EQ(renderer.sprites, (std::vector<std::string>{"SoftDot"}));
    const std::size_t dots = renderer.spriteVertices / 6;
    EXPECT_GE(dots, static_cast<std::size_t>(2.0f / (0.6f * 0.2f)));

    // A glow without strength or with fewer than two points draws nothing.
    renderer.sprites.clear();
    line.glowColor.a = 0.0f;
    line.Draw(renderer, view);
    line.positions.resize(1);
    line.glowColor.a = 1.0f;
    line.Draw(renderer, view);
    EXPECT_TRUE(renderer.sprites.empty());
}

TEST_F(Drawables, ATrailForgetsPointsOlderThanItsTimeAndClearsAtOnce) {
    SceneObject& flyer = Object();
    auto& trail = flyer.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    for (int frame = 0; frame < 10; ++frame) {
        flyer.SetLocalPosition({0.1f * static_cast<float>(frame), 0, 0});
        Step(0.05f);
    }
    // 0.25 s at 0.05 s a frame: the points of the last five or six frames remain.
    EXPECT_GE(trail.PointCount(), 5u);
    // The range allows for rounding in the summed frame times, which decides whether a point
    // exactly 0.25 s old is still kept.
    EXPECT_LE(trail.PointCount(), 6u);
    trail.Draw(renderer, view);
    ASSERT_EQ(renderer.strips.size(), 1u);
    EXPECT_GT(renderer.strips[0].front().width, renderer.strips[0].back().width);
    // Hidden for a while and shown again: the old points are not drawn.
    flyer.SetActive(false);
    // Half a second hidden is twice the trail's time, so every recorded point is too old by the
    // end.
    for (int frame = 0; frame < 10; ++frame) {
        Step(0.05f);
    }
    flyer.SetActive(true);
    renderer.strips.clear();
    // No Step runs between showing the object and drawing it, so the old points have to be gone
    // without the help of a new frame.
    trail.Draw(renderer, view);
    EXPECT_TRUE(renderer.strips.empty());
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0u);
    // Standing still adds nothing new.
    Step(0.05f);
    // The first step after Clear records the current position; this second one finds the object
    // unmoved and leaves the count at 1.
    Step(0.05f);
    EXPECT_EQ(trail.PointCount(), 1u);
}

TEST_F(Drawables, AParticleBurstLivesItsLifetimeAndThenIsGone) {
    auto& burst = Object().AddComponent<ParticleSystem>();
    burst.burstCount = 20;
    burst.startLifetime = 0.5f;
    burst.duration = 0.3f;
    // A frame of zero length lets the world process the new component before Play without using up
    // any time.
    Step(0.0f);
    burst.Play();
    EXPECT_EQ(burst.ParticleCount(), 20u);
    EXPECT_TRUE(burst.IsAlive());
    burst.Draw(renderer, view);
    // Each particle is a quad of two triangles, hence six vertices.
    EXPECT_EQ(renderer.spriteVertices, 20u * 6u);
    for (int frame = 0; frame < 20; ++frame) {
        Step(0.04f); // 0.8 s in all
    }
    // The 0.8 s add up the emitting duration of 0.3 s and the lifetime of 0.5 s, so neither
    // emission nor a particle can still be running.
    EXPECT_EQ(burst.ParticleCount(), 0u);
    EXPECT_FALSE(burst.IsAlive());
}

TEST_F(Drawables, AStoppedLoopEmitsNoMoreButLetsItsParticlesFinish) {
    auto& sparkle = Object().AddComponent<ParticleSystem>();
    sparkle.loop = true;
    sparkle.burstCount = 0;
    sparkle.emissionRate = 100.0f;
    sparkle.startLifetime = 0.2f;
    Step(0.0f);
    sparkle.Play();
    for (int frame = 0; frame < 10; ++frame) {
        Step(0.05f);
    }
    // At 100 particles a second living 0.2 s each, about 20 are alive at a time once the loop has
    // settled; the bound is kept well below that.
    EXPECT_GT(sparkle.ParticleCount(), 5u);
    sparkle.Stop();
    // Taken right after Stop, this count may only fall from here on, since particles expire and
    // none are added.
    const std::size_t living = sparkle.ParticleCount();
    Step(0.05f);
    EXPECT_LE(sparkle.ParticleCount(), living);
    // With the step above this makes 0.3 s since Stop, longer than the 0.2 s that the youngest
    // particle can live.
    for (int frame = 0; frame < 5; ++frame) {
        Step(0.05f);
    }
    EXPECT_EQ(sparkle.ParticleCount(), 0u);
}

TEST(CanvasScale, TheReferenceRectangleFitsTheScreenWithoutBeingCut) {
    World world;
    auto& canvas = world.CreateObject("UICanvas").AddComponent<Canvas>();
    struct Case {
        Vec2 reference;
        ScreenSize screen;
        float scale;
    };
    // The scale is the smaller of the width and height ratios. For 1280 × 1136 they are 4 and 2,
    // so 2 is taken; the larger one would push the layout's top and bottom off the screen.
    const Case cases[] = {
        {{320, 568}, {640, 1136}, 2.0f},  // the reference shape
        {{320, 693}, {640, 1386}, 2.0f},  // a tall phone with its own layout height
        {{320, 568}, {1280, 1136}, 2.0f}, // wider than the layout: the height decides
        {{320, 568}, {320, 1136}, 1.0f},  // taller than the layout: the width decides
    };
    for (const Case& c : cases) {
        canvas.referenceResolution = c.reference;
        EXPECT_FLOAT_EQ(canvas.ScaleFor(c.screen), c.scale);
    }
}

TEST(CanvasScale, TheLayoutHeightFollowsTheScreenShapeButNeverDropsBelow568) {
    struct Case {
        ScreenSize screen;
        float height;
    };
    // The height is 320 × height / width, rounded down and held at 568 or more: 1125 × 2436 gives
    // 692.9 and so 692, while 1536 × 2048 gives 426.7 and so 568. An empty screen also yields 568.
    const Case cases[] = {
        {{640, 1136}, 568.0f}, {{1125, 2436}, 692.0f}, {{1536, 2048}, 568.0f},
        {{450, 800}, 568.0f},  {{0, 0}, 568.0f},       {{100, 300}, 960.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Canvas::LayoutHeight(c.screen), c.height)
            << c.screen.width << "x" << c.screen.height;
    }
    World world;
    auto& canvas = world.CreateObject("UICanvas").AddComponent<Canvas>();
    canvas.followScreenHeight = true;
    EXPECT_EQ(canvas.ReferenceFor({1125, 2436}), (Vec2{320, 692}));
    // Rounding the height down makes its ratio, 2436 / 692, slightly larger than the width's, so
    // the width decides the scale.
    EXPECT_FLOAT_EQ(canvas.ScaleFor({1125, 2436}), 1125.0f / 320.0f);
}

TEST(ImageConfigure, AnUnknownFillMethodIsLoggedAndLeftAsItWas) {
    World world;
    auto& image = world.CreateObject("Image").AddComponent<Image>();
    zt::test::LogCapture log;
    // The valid fillAmount beside the bad value must still be applied, so one wrong key does not
    // discard the rest of the configuration.
    image.Configure({{"fillMethod", "Diagonal"}, {"fillAmount", 0.5}});
    EXPECT_EQ(image.fillMethod, Image::FillMethod::None);
    EXPECT_EQ(image.fillAmount, 0.5f);
    EXPECT_TRUE(log.Contains("Diagonal"));
}

} // namespace
} // namespace zt::engine::sdl::test

namespace zt::engine::sdl::test {
namespace {

TEST(SpriteArt, EverySpriteIsDrawnAndTransparentAtItsCorners) {
    for (std::string_view name : SpriteArt::Names()) {
        SCOPED_TRACE(std::string(name));
        const PixelImage* image = SpriteArt::Find(name);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->width, SpriteArt::kSize);
        int covered = 0;
        for (const Pixel& p : image->pixels) {
            // The soft dot fades from its centre and is nowhere fully opaque.
            covered += p.a >= (name == "SoftDot" ? 1 : 255) ? 1 : 0;
        }
        EXPECT_GT(covered, SpriteArt::kSize * SpriteArt::kSize / 20);
        if (name == "SquareHole") {
            // A veil's tile: covered to its corners, open in its middle.
            EXPECT_EQ(image->At(0, 0).a, 255);
            EXPECT_EQ(image->At(SpriteArt::kSize / 2, SpriteArt::kSize / 2).a, 0);
        } else if (name != "Square" && name != "SoftDot") {
            EXPECT_EQ(image->At(0, 0).a, 0);
            EXPECT_EQ(image->At(SpriteArt::kSize - 1, SpriteArt::kSize - 1).a, 0);
        }
    }
    EXPECT_EQ(SpriteArt::Find("NoSuchSprite"), nullptr);
    EXPECT_EQ(SpriteArt::Find("Ring"), SpriteArt::Find("Ring")); // made once
}

} // namespace
} // namespace zt::engine::sdl::test
