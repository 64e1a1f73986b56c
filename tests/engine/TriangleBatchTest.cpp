#include "engine/render/TriangleBatch.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace zt::engine {
namespace {

using Command = std::vector<std::int32_t>;

std::vector<Command> commandsOf(const TriangleBatch& batch) {
    std::vector<Command> out;
    const auto all = batch.Commands();
    for (std::size_t i = 0; i < all.size(); i += kBatchCommandSize) {
        out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(i),
                         all.begin() + static_cast<std::ptrdiff_t>(i + kBatchCommandSize));
    }
    return out;
}

std::vector<MeshVertex> quad(float x, float y) {
    const MeshVertex a{{x, y}, {}, {0, 0}}, b{{x + 10, y}, {}, {1, 0}},
        c{{x + 10, y + 10}, {}, {1, 1}}, d{{x, y + 10}, {}, {0, 1}};
    return {a, b, c, a, c, d};
}

// The summed area of the batch's triangles from vertex `first` on.
float area(const TriangleBatch& batch, std::size_t first = 0) {
    const auto v = batch.Vertices();
    float sum = 0.0f;
    for (std::size_t i = first; i + 2 < v.size(); i += 3) {
        sum += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                        (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
               2.0f;
    }
    return sum;
}

const AtlasArea kSolid{0, 0.5f, 0.5f, 0.5f, 0.5f};

TEST(TriangleBatch, DrawsOfOneBlendModeAreOneCommandWhateverPageTheySample) {
    TriangleBatch batch;
    batch.Clear({0.0f, 0.5f, 1.0f, 1.0f});
    batch.Triangles(quad(0, 0), {0, 0, 0, 0.5f, 0.5f}, BlendMode::Alpha);
    batch.Triangles(quad(20, 0), {2, 0, 0, 1, 1}, BlendMode::Alpha);
    batch.Polygon(std::vector<Vec2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {}, kSolid);
    batch.Triangles(quad(0, 20), {1, 0, 0, 1, 1}, BlendMode::Add);
    const PixelRect clip{1, 2, 3, 4};
    batch.Clip(&clip);
    batch.Clip(&clip); // the same clip again adds nothing
    batch.Triangles(quad(0, 40), {1, 0, 0, 1, 1}, BlendMode::Add);
    batch.Effect(ImageEffect::Glow);
    batch.Clip(nullptr);
    batch.Triangles(quad(0, 60), {1, 0, 0, 1, 1}, BlendMode::Alpha);

    const std::vector<Command> expected = {
        {2, 0, 128, 255, 0, 0}, // clear
        {1, 0, 0, 18, 0, 0},    // two images and a square, alpha
        {1, 1, 18, 6, 0, 0},    // added
        {3, 1, 1, 2, 3, 4},     // clip
        {1, 1, 24, 6, 0, 0},    // added, under the clip
        {4, 1, 0, 0, 0, 0},     // glow
        {3, 0, 0, 0, 0, 0},     // no clip
        {1, 0, 30, 6, 0, 0},
    };
    EXPECT_EQ(commandsOf(batch), expected);
    EXPECT_EQ(batch.Vertices().size(), 36u);
    EXPECT_EQ(batch.Vertices()[6].page, 2.0f) << "each corner says which page it samples";
}

TEST(TriangleBatch, AClipOutlivesASubmissionAndTheNextStartsUnderIt) {
    TriangleBatch batch;
    const PixelRect clip{5, 6, 7, 8};
    batch.Clip(&clip);
    batch.Reset();
    EXPECT_EQ(commandsOf(batch), (std::vector<Command>{{3, 1, 5, 6, 7, 8}}));
    batch.Clip(nullptr);
    batch.Reset();
    EXPECT_TRUE(batch.Empty());
}

TEST(TriangleBatch, TextureCoordinatesMapIntoTheImagesAreaAndStayInIt) {
    TriangleBatch batch;
    const AtlasArea image{1, 0.25f, 0.5f, 0.75f, 1.0f};
    const MeshVertex corners[3] = {{{0, 0}, {}, {0.0f, 0.0f}},
                                   {{1, 0}, {}, {0.5f, 1.0f}},
                                   {{0, 1}, {}, {1.5f, -0.5f}}}; // outside: clamped to the edge
    batch.Triangles(corners, image, BlendMode::Alpha);
    const auto v = batch.Vertices();
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
    EXPECT_FLOAT_EQ(v[1].v, 1.0f);
    EXPECT_FLOAT_EQ(v[2].u, 0.75f);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f);
}

TEST(TriangleBatch, ADiscCoversItsCircleWithinAQuarterPixel) {
    for (const float radius : {1.0f, 12.0f, 150.0f, 2000.0f}) {
        TriangleBatch batch;
        batch.Disc({100, 100}, radius, {}, kSolid);
        const float circle = std::numbers::pi_v<float> * radius * radius;
        // The bound of 128 edges is reached only by discs far larger than the screen's.
        const float tolerance =
            radius < 1000 ? 2.0f * std::numbers::pi_v<float> * radius * 0.25f : circle * 0.001f;
        EXPECT_NEAR(area(batch), circle, tolerance) << radius;
    }
}

TEST(TriangleBatch, ATranslucentLineSegmentCoversEachPixelOnce) {
    // A stroked segment of width 4 and length 30 with round ends: 4 × 30 plus one disc of
    // radius 2 (less what the ends' straight edges cut off, at most a quarter pixel deep round
    // them). Overlapping ends would count parts of it twice, and show darker there.
    const float edge = 2.0f * std::numbers::pi_v<float> * 2.0f * 0.25f;
    TriangleBatch batch;
    const std::vector<LinePoint> points = {{{10, 10}, 4.0f, {1, 1, 1, 0.5f}},
                                           {{40, 10}, 4.0f, {1, 1, 1, 0.5f}}};
    batch.LineStrip(points, kSolid);
    EXPECT_NEAR(area(batch), 4.0f * 30.0f + std::numbers::pi_v<float> * 4.0f, edge);
    EXPECT_EQ(commandsOf(batch).size(), 1u);
    EXPECT_FLOAT_EQ(batch.Vertices()[0].a, 0.5f);

    // Each segment takes the mean of its ends; a segment of no length is its round end only.
    TriangleBatch dot;
    const std::vector<LinePoint> same = {{{5, 5}, 2.0f, {1, 0, 0, 1}},
                                         {{5, 5}, 4.0f, {0, 0, 1, 1}}};
    dot.LineStrip(same, kSolid);
    EXPECT_NEAR(area(dot), std::numbers::pi_v<float> * 1.5f * 1.5f,
                2.0f * std::numbers::pi_v<float> * 1.5f * 0.25f);
    EXPECT_FLOAT_EQ(dot.Vertices()[0].r, 0.5f);
}

} // namespace
} // namespace zt::engine
