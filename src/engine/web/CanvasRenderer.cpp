#include "engine/web/CanvasRenderer.h"

#include "engine/render/SpriteArt.h"
#include "engine/web/BrowserCalls.h"

#include <algorithm>
#include <cmath>

namespace zt::engine::web {

// The match is exact and case-sensitive; "Regular", an empty style and any unknown name fall
// through to 400.
int FontWeight(const std::string& style) {
    if (style == "Thin") {
        return 100;
    }
    if (style == "Light") {
        return 300;
    }
    if (style == "Medium") {
        return 500;
    }
    if (style == "SemiBold") {
        return 600;
    }
    if (style == "Bold") {
        return 700;
    }
    return 400;
}

CanvasRenderer::CanvasRenderer() {
    // Gives the width and height their real values before the first frame, so layout can already
    // use them.
    BeginFrame();
}

void CanvasRenderer::BeginFrame() {
    int size[2] = {1, 1};
    zt_canvas_fit(size);
    width_ = size[0];
    height_ = size[1];
    drawn_ = false;
    zt_frame_begin();
    cleared_ = false;
}

void CanvasRenderer::Clear(Color c) {
    if (!cleared_) {
        cleared_ = true;
        zt_page_colour(c.r, c.g, c.b);
    }
    zt_clear(c.r, c.g, c.b, c.a);
}

void CanvasRenderer::FillPolygon(std::span<const Vec2> corners, Color c) {
    if (corners.size() < 3 || c.a <= 0.0f) {
        return;
    }
    scratch_.clear();
    for (const Vec2& p : corners) {
        scratch_.insert(scratch_.end(), {p.x, p.y});
    }
    drawn_ = true;
    zt_fill_polygon(scratch_.data(), static_cast<int>(corners.size()), c.r, c.g, c.b, c.a);
}

void CanvasRenderer::FillCircle(Vec2 center, float radius, Color c) {
    if (radius <= 0.0f || c.a <= 0.0f) {
        return;
    }
    drawn_ = true;
    zt_fill_circle(center.x, center.y, radius, c.r, c.g, c.b, c.a);
}

int CanvasRenderer::spriteId(std::string_view sprite) {
    const PixelImage* image = SpriteArt::Find(sprite);
    if (!image || image->Empty()) {
        return -1;
    }
    const auto& names = SpriteArt::Names();
    auto id =
        static_cast<std::size_t>(std::find(names.begin(), names.end(), sprite) - names.begin());
    const std::uint64_t revision = SpriteArt::Revision(sprite);
    if (id == names.size()) {
        // A picture the game made: ids after the built-in sprites', defined again when the
        // picture under its name changes.
        auto found = pictures_.find(std::string(sprite));
        if (found == pictures_.end()) {
            found =
                pictures_.emplace(std::string(sprite), Picture{names.size() + pictures_.size(), 0})
                    .first;
        }
        id = found->second.id;
        if (found->second.revision != revision) {
            found->second.revision = revision;
            zt_sprite_define(static_cast<int>(id),
                             reinterpret_cast<const unsigned char*>(image->pixels.data()),
                             image->width, image->height);
        }
        return static_cast<int>(id);
    }
    if (defined_.size() <= id) {
        defined_.resize(id + 1, false);
    }
    if (!defined_[id]) {
        zt_sprite_define(static_cast<int>(id),
                         reinterpret_cast<const unsigned char*>(image->pixels.data()), image->width,
                         image->height);
        defined_[id] = true;
    }
    return static_cast<int>(id);
}

void CanvasRenderer::DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                                BlendMode blend) {
    if (triangles.size() < 3) {
        return;
    }
    scratch_.clear();
    scratch_.reserve(triangles.size() * 8);
    for (const MeshVertex& v : triangles) {
        scratch_.insert(scratch_.end(), {v.position.x, v.position.y, v.color.r, v.color.g,
                                         v.color.b, v.color.a, v.uv.x, v.uv.y});
    }
    drawn_ = true;
    zt_draw_sprite(spriteId(sprite), scratch_.data(), static_cast<int>(triangles.size()),
                   blend == BlendMode::Add ? 1 : 0);
}

void CanvasRenderer::DrawLineStrip(std::span<const LinePoint> points) {
    if (points.size() < 2) {
        return;
    }
    scratch_.clear();
    for (const LinePoint& p : points) {
        scratch_.insert(scratch_.end(), {p.position.x, p.position.y, p.width, p.color.r, p.color.g,
                                         p.color.b, p.color.a});
    }
    drawn_ = true;
    zt_draw_line_strip(scratch_.data(), static_cast<int>(points.size()));
}

void CanvasRenderer::DrawText(const TextBlock& block) {
    if (block.text.empty() || !(block.pixelSize > 0.0f) || block.color.a <= 0.0f) {
        return;
    }
    const int align = block.align == TextAlign::Left ? 0 : block.align == TextAlign::Right ? 2 : 1;
    drawn_ = true;
    zt_draw_text(block.text.data(), block.text.size(), block.font.family.c_str(),
                 FontWeight(block.font.style),
                 block.font.direction == Font::Direction::RightToLeft ? 1 : 0, block.pixelSize,
                 block.color.r, block.color.g, block.color.b, block.color.a, block.center.x,
                 block.center.y, block.boxSize.x, align);
}

Vec2 CanvasRenderer::MeasureText(const TextBlock& block) {
    if (block.text.empty() || !(block.pixelSize > 0.0f)) {
        return {};
    }
    float size[2] = {0.0f, 0.0f};
    zt_measure_text(block.text.data(), block.text.size(), block.font.family.c_str(),
                    FontWeight(block.font.style),
                    block.font.direction == Font::Direction::RightToLeft ? 1 : 0, block.pixelSize,
                    block.boxSize.x, size);
    return {size[0], size[1]};
}

void CanvasRenderer::SetClip(const PixelRect* clip) {
    if (!clip) {
        zt_set_clip(0, 0, 0, 0, 0);
        return;
    }
    zt_set_clip(1, clip->x, clip->y, clip->width, clip->height);
}

void CanvasRenderer::ApplyEffect(ImageEffect effect) {
    zt_apply_effect(effect == ImageEffect::Glow ? 1 : 0);
}

void CanvasRenderer::ReleaseEffect(ImageEffect effect) {
    zt_release_effect(effect == ImageEffect::Glow ? 1 : 0);
}

PixelImage CanvasRenderer::ReadPixels(const PixelRect& area) {
    // Both edges are clamped, not the size, so an area partly outside is cut to what overlaps. On
    // a canvas 100 wide, x -10 with width 30 gives x0 0 and x1 20, an image 20 wide. The caller
    // must therefore read the size from the result.
    const int x0 = std::clamp(area.x, 0, width_);
    const int y0 = std::clamp(area.y, 0, height_);
    const int x1 = std::clamp(area.x + area.width, 0, width_);
    const int y1 = std::clamp(area.y + area.height, 0, height_);
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    PixelImage image(x1 - x0, y1 - y0);
    zt_read_pixels(x0, y0, image.width, image.height,
                   reinterpret_cast<unsigned char*>(image.pixels.data()));
    return image;
}

} // namespace zt::engine::web
