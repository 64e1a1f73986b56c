#pragma once

// The Renderer of the browser edition where the page has no WebGL: every primitive is drawn on the
// page's 2D canvas (engine/web/browser.js), so text is laid out and shaped by the browser itself,
// Japanese and Arabic included, with the subset Noto fonts the page loads. Sprites are handed to
// the page once, the first time each is drawn, and tinted there. The canvas is the output: its size
// is the window's size in device pixels.

#include "engine/web/PageRenderer.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zt::engine::web {

class CanvasRenderer final : public PageRenderer {
public:
    // The page's canvas must be attached for 2D drawing (zt_canvas_attach).
    CanvasRenderer();

    // Picks up a new canvas size and resets the drawing state.
    void BeginFrame() override;
    // Everything is drawn as it is called: every frame is a new picture.
    FrameShown EndFrame() override { return {true, drawn_}; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Clear(Color color) override;
    void FillPolygon(std::span<const Vec2> corners, Color color) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                    BlendMode blend) override;
    void DrawLineStrip(std::span<const LinePoint> points) override;
    void DrawText(const TextBlock& block) override;
    Vec2 MeasureText(const TextBlock& block) override;
    void SetClip(const PixelRect* clip) override;
    void ApplyEffect(ImageEffect effect) override;
    void ReleaseEffect(ImageEffect effect) override;
    PixelImage ReadPixels(const PixelRect& area) override;

private:
    // The page's id of a sprite, defining it there on first use; -1 for an unknown name.
    int spriteId(std::string_view sprite);

    int width_ = 1;
    int height_ = 1;
    bool drawn_ = false; // anything but a clear since the frame began
    std::vector<bool> defined_;
    struct Picture {
        std::size_t id = 0;
        std::uint64_t revision = 0;
    };
    std::unordered_map<std::string, Picture> pictures_;
    std::vector<float> scratch_;
    bool cleared_ = false; // this frame's first clear has set the page's colour
};

// The CSS weight of a font style name ("Regular" 400, "Medium" 500, "Bold" 700).
int FontWeight(const std::string& style);

} // namespace zt::engine::web
