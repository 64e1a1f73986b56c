/*
 * Stands in for a real renderer by storing the arguments of drawing calls in public lists, which a
 * test reads after letting a drawable draw. The lists grow for as long as the object lives, and
 * clearing the screen does not empty them, so a test that wants a fresh record needs a new object.
 * Calls of one kind keep their order, but the order between kinds is not recorded.
 */
#pragma once

// A Renderer that only remembers what it was asked to draw, for tests of the drawables' own
// decisions (which faces, which points, which sizes) without pixels.

#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace zt::engine::sdl::test {

class RecordingRenderer final : public Renderer {
public:
    struct Polygon {
        std::vector<Vec2> corners;
        Color color;
    };
    struct Circle {
        Vec2 center;
        float radius;
        Color color;
    };

    int Width() const override { return 640; }
    int Height() const override { return 1136; }
    void Clear(Color) override {}
    void FillPolygon(std::span<const Vec2> corners, Color color) override {
        // A span does not own its points, so they are copied to outlive the caller's array.
        polygons.push_back({{corners.begin(), corners.end()}, color});
    }
    void FillCircle(Vec2 center, float radius, Color color) override {
        circles.push_back({center, radius, color});
    }
    void DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                    BlendMode) override {
        sprites.emplace_back(sprite);
        // A running total over the sprites drawn: two quads of two triangles each make 12.
        spriteVertices += triangles.size();
    }
    void DrawLineStrip(std::span<const LinePoint> points) override {
        strips.emplace_back(points.begin(), points.end());
    }
    void DrawText(const TextBlock& block) override { texts.emplace_back(block.text); }
    Vec2 MeasureText(const TextBlock&) override { return {}; }
    void SetClip(const PixelRect*) override {}
    void ApplyEffect(ImageEffect) override {}
    void ReleaseEffect(ImageEffect) override {}
    PixelImage ReadPixels(const PixelRect&) override { return {}; }

    std::vector<Polygon> polygons;
    std::vector<Circle> circles;
    std::vector<std::string> sprites;
    std::size_t spriteVertices = 0;
    std::vector<std::vector<LinePoint>> strips;
    std::vector<std::string> texts;
};

} // namespace zt::engine::sdl::test
