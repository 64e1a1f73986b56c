#pragma once

// The Renderer of the browser edition where the page has WebGL (engine/web/webgl.js). A frame is
// gathered into one vertex array (TriangleBatch) and handed to the browser once, at its end, so
// the page's main thread issues a few draw calls a frame however much is drawn, and the GPU
// rasterises. Everything is drawn from a few atlas pages (TextureAtlas): the sprites, uploaded
// the first time each is drawn, and the texts, each laid out and shaped once by a 2D canvas
// (Japanese and Arabic included) into its own white bitmap that is tinted when drawn, kept while
// the pages have room. The blur and glow are made on the GPU at a quarter of the size.
//
// A frame whose batch is the one last handed over, with nothing uploaded or drawn in between, is
// not handed over again: the canvas keeps showing it, and the page's compositor has nothing to do.

#include "engine/render/TextureAtlas.h"
#include "engine/render/TriangleBatch.h"
#include "engine/web/PageRenderer.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace zt::engine::web {

class GlRenderer final : public PageRenderer {
public:
    GlRenderer();

    void BeginFrame() override;
    FrameShown EndFrame() override;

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
    void submit();
    // Sets key_ to what tells a text's bitmap (and size) from another's.
    void textKey(const TextBlock& block);
    // The text's bitmap in the atlas, drawn into it if it is not there; nothing if it cannot be.
    std::optional<AtlasSlot> bitmap(const TextBlock& block);
    // A text of digits is measured and drawn from its characters' bitmaps: false, nothing, for
    // any other text (or a number its box would break into lines).
    static bool isNumber(const TextBlock& block);
    static TextBlock glyphOf(const TextBlock& block, std::size_t index);
    std::optional<Vec2> measureNumber(const TextBlock& block);
    bool drawNumber(const TextBlock& block);
    AtlasArea area(const AtlasSlot& slot, int inset) const;
    // The sprite's area, uploading it on first use; the plain white area for an unknown name.
    AtlasArea sprite(std::string_view name);

    int width_ = 1;
    int height_ = 1;
    TextureAtlas atlas_;
    TriangleBatch batch_;
    // The last frame handed over whole, and its size: what the canvas shows unless touched.
    TriangleBatch shown_;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    // The atlas changed since shown_ was handed over (an upload): the frame is drawn.
    bool touched_ = true;
    // Part of this frame was handed over early (for a read-back or an effect's release): the
    // canvas no longer holds shown_ alone, so this frame and the next are drawn.
    bool early_ = false;
    // Triangles were handed over in this frame (early or at its end).
    bool drawn_ = false;
    // The blur's and the glow's images may exist in the page: applied since the last release.
    bool effectHeld_[2] = {false, false};
    AtlasArea solid_;
    std::string key_;
    std::unordered_map<std::string, Vec2> measured_;
    bool toldFull_ = false;
    bool cleared_ = false; // this frame's first clear has set the page's colour
};

} // namespace zt::engine::web
