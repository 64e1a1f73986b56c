#include "engine/web/GlRenderer.h"

#include "engine/render/SpriteArt.h"
#include "engine/web/BrowserCalls.h"
#include "engine/web/CanvasRenderer.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace zt::engine::web {
namespace {

// 2048 is within every WebGL's texture size; a sprite page holds all the sprites, a text page a
// few hundred labels at a phone's pixel ratio. Four pages are at most 64 MB of textures.
constexpr int kPageSize = 2048;
constexpr int kPages = 4;
// Sizes of texts measured, kept until there are this many.
constexpr std::size_t kMeasuredTexts = 4096;
// A text's bitmap reaches this far past its laid-out box, for accents and overhanging glyphs.
int textMargin(float pixelSize) {
    return static_cast<int>(std::ceil(pixelSize * 0.25f)) + 2;
}

int alignCode(TextAlign align) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1;
}

// The image premultiplied, as the pages hold it, with its edge pixels repeated once around it:
// filtering at the sprite's edge then reads the sprite's own edge, as a texture of its own would.
PixelImage forPage(const PixelImage& image) {
    PixelImage out(image.width + 2, image.height + 2);
    const auto times = [](std::uint8_t c, std::uint8_t a) {
        return static_cast<std::uint8_t>((c * a + 127) / 255);
    };
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const Pixel p = image.At(std::clamp(x - 1, 0, image.width - 1),
                                     std::clamp(y - 1, 0, image.height - 1));
            out.At(x, y) = {times(p.r, p.a), times(p.g, p.a), times(p.b, p.a), p.a};
        }
    }
    return out;
}

// A picture the game made (the photograph of a share) is kept in a page at most this large on its
// longer side: the share sheet shows it smaller than that on any phone.
constexpr int kLargestPicture = 1024;

// The picture made smaller by a whole factor, each pixel the mean of its block, to fit
// kLargestPicture.
PixelImage fitPicture(const PixelImage& image) {
    const int factor =
        (std::max(image.width, image.height) + kLargestPicture - 1) / kLargestPicture;
    if (factor <= 1) {
        return image;
    }
    PixelImage out(std::max(1, image.width / factor), std::max(1, image.height / factor));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const Pixel& p = image.At(x * factor + dx, y * factor + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            }
            const int n = factor * factor;
            out.At(x, y) = {
                static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                static_cast<std::uint8_t>(sum[2] / n), static_cast<std::uint8_t>(sum[3] / n)};
        }
    }
    return out;
}

// Byte for byte: a NaN is the same NaN, and a float equal in value but not in bits counts as new.
bool sameBatch(const TriangleBatch& a, const TriangleBatch& b) {
    const auto bytes = [](auto span) { return std::as_bytes(span); };
    const auto same = [](auto x, auto y) {
        return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size()) == 0;
    };
    return same(bytes(a.Vertices()), bytes(b.Vertices())) &&
           same(bytes(a.Commands()), bytes(b.Commands()));
}

bool drawsAnything(const TriangleBatch& batch) {
    const auto commands = batch.Commands();
    for (std::size_t at = 0; at < commands.size(); at += kBatchCommandSize) {
        if (commands[at] == static_cast<std::int32_t>(BatchOp::Draw)) {
            return true;
        }
    }
    return false;
}

} // namespace

GlRenderer::GlRenderer() : atlas_(kPageSize, kPages) {
    PixelImage solid(4, 4);
    std::fill(solid.pixels.begin(), solid.pixels.end(), Pixel{255, 255, 255, 255});
    const auto slot = atlas_.Add("", solid.width, solid.height, true);
    zt_gl_upload(slot->page, slot->rect.x, slot->rect.y,
                 reinterpret_cast<const unsigned char*>(solid.pixels.data()), solid.width,
                 solid.height);
    // The middle of the block: filtering there reads white only.
    const float u = (static_cast<float>(slot->rect.x) + 2.0f) / kPageSize;
    const float v = (static_cast<float>(slot->rect.y) + 2.0f) / kPageSize;
    solid_ = {slot->page, u, v, u, v};
    BeginFrame();
}

void GlRenderer::BeginFrame() {
    int size[2] = {1, 1};
    zt_canvas_fit(size);
    width_ = size[0];
    height_ = size[1];
    atlas_.BeginFrame();
    batch_.Reset();
    cleared_ = false;
    drawn_ = false;
}

FrameShown GlRenderer::EndFrame() {
    const bool drawn = drawn_ || drawsAnything(batch_);
    if (!touched_ && !early_ && width_ == shownWidth_ && height_ == shownHeight_ &&
        sameBatch(batch_, shown_)) {
        batch_.Reset();
        return {false, drawn};
    }
    shown_ = batch_;
    shownWidth_ = width_;
    shownHeight_ = height_;
    submit();
    // What was handed over early is on the canvas with this frame: the next one is drawn too.
    touched_ = early_;
    early_ = false;
    return {true, drawn};
}

void GlRenderer::submit() {
    if (batch_.Empty()) {
        return;
    }
    drawn_ = drawn_ || drawsAnything(batch_);
    const auto vertices = batch_.Vertices();
    const auto commands = batch_.Commands();
    zt_gl_submit(reinterpret_cast<const float*>(vertices.data()), static_cast<int>(vertices.size()),
                 commands.data(), static_cast<int>(commands.size() / kBatchCommandSize), width_,
                 height_);
    batch_.Reset();
}

AtlasArea GlRenderer::area(const AtlasSlot& slot, int inset) const {
    const auto at = [](int pixels) { return static_cast<float>(pixels) / kPageSize; };
    return {slot.page, at(slot.rect.x + inset), at(slot.rect.y + inset),
            at(slot.rect.x + slot.rect.width - inset), at(slot.rect.y + slot.rect.height - inset)};
}

AtlasArea GlRenderer::sprite(std::string_view name) {
    const std::uint64_t revision = SpriteArt::Revision(name);
    key_.assign(1, revision == 0 ? '\x01' : '\x03');
    key_.append(name);
    if (revision != 0) {
        // Each new picture under the name is another image; the old one leaves with its page.
        key_.append("#" + std::to_string(revision));
    }
    if (const AtlasSlot* slot = atlas_.Find(key_)) {
        return area(*slot, 1);
    }
    const PixelImage* image = SpriteArt::Find(name);
    if (!image || image->Empty()) {
        return solid_;
    }
    // The sprites stay for the run; a picture, like a text, while the pages have room.
    const PixelImage bordered = forPage(revision == 0 ? *image : fitPicture(*image));
    const auto slot = atlas_.Add(key_, bordered.width, bordered.height, revision == 0);
    if (!slot) {
        return solid_;
    }
    touched_ = true;
    zt_gl_upload(slot->page, slot->rect.x, slot->rect.y,
                 reinterpret_cast<const unsigned char*>(bordered.pixels.data()), bordered.width,
                 bordered.height);
    return area(*slot, 1);
}

void GlRenderer::Clear(Color color) {
    if (!cleared_) {
        cleared_ = true;
        zt_page_colour(color.r, color.g, color.b);
    }
    batch_.Clear(color);
}

void GlRenderer::FillPolygon(std::span<const Vec2> corners, Color color) {
    if (color.a > 0.0f) {
        batch_.Polygon(corners, color, solid_);
    }
}

void GlRenderer::FillCircle(Vec2 center, float radius, Color color) {
    if (color.a > 0.0f) {
        batch_.Disc(center, radius, color, solid_);
    }
}

void GlRenderer::DrawSprite(std::string_view name, std::span<const MeshVertex> triangles,
                            BlendMode blend) {
    if (triangles.size() >= 3) {
        batch_.Triangles(triangles, sprite(name), blend);
    }
}

void GlRenderer::DrawLineStrip(std::span<const LinePoint> points) {
    batch_.LineStrip(points, solid_);
}

std::optional<AtlasSlot> GlRenderer::bitmap(const TextBlock& block) {
    textKey(block);
    if (const AtlasSlot* found = atlas_.Find(key_)) {
        return *found;
    }
    const Vec2 laid = MeasureText(block);
    textKey(block); // measuring may have used it
    const int margin = textMargin(block.pixelSize);
    const int width = static_cast<int>(std::ceil(laid.x)) + 2 * margin;
    const int height = static_cast<int>(std::ceil(laid.y)) + 2 * margin;
    const auto added = atlas_.Add(key_, width, height, false);
    if (!added) {
        if (!toldFull_) {
            platform::Log("web: a text did not fit the text pages and was not drawn");
            toldFull_ = true;
        }
        return std::nullopt;
    }
    touched_ = true;
    zt_gl_text_upload(added->page, added->rect.x, added->rect.y, width, height, block.text.data(),
                      block.text.size(), block.font.family.c_str(), FontWeight(block.font.style),
                      block.font.direction == Font::Direction::RightToLeft ? 1 : 0, block.pixelSize,
                      block.boxSize.x, alignCode(block.align), static_cast<float>(margin));
    return added;
}

bool GlRenderer::isNumber(const TextBlock& block) {
    // Digits (and, left to right, the signs around them) have no kerning and no shaping, so a
    // number is its characters' bitmaps side by side: a score counting up costs no new bitmap a
    // frame. Right to left, a sign could move to the other end; only plain digits go this way.
    if (block.text.size() < 2) {
        return false;
    }
    const bool rightToLeft = block.font.direction == Font::Direction::RightToLeft;
    const std::string_view signs = rightToLeft ? "" : "+-.,:%/";
    return std::all_of(block.text.begin(), block.text.end(), [&](char c) {
        return (c >= '0' && c <= '9') || signs.find(c) != std::string_view::npos;
    });
}

TextBlock GlRenderer::glyphOf(const TextBlock& block, std::size_t index) {
    TextBlock glyph = block;
    glyph.text = block.text.substr(index, 1);
    glyph.align = TextAlign::Left;
    glyph.boxSize.x = 0.0f; // one line, unbroken
    return glyph;
}

std::optional<Vec2> GlRenderer::measureNumber(const TextBlock& block) {
    if (!isNumber(block)) {
        return std::nullopt;
    }
    Vec2 size;
    for (std::size_t i = 0; i < block.text.size(); ++i) {
        const Vec2 glyph = MeasureText(glyphOf(block, i));
        size = {size.x + glyph.x, std::max(size.y, glyph.y)};
    }
    if (block.boxSize.x > 0.0f && size.x > block.boxSize.x) {
        return std::nullopt; // the 2D canvas would break it into lines
    }
    return size;
}

bool GlRenderer::drawNumber(const TextBlock& block) {
    const auto size = measureNumber(block);
    if (!size) {
        return false;
    }
    const float width = size->x;
    const float margin = static_cast<float>(textMargin(block.pixelSize));
    float x = block.align == TextAlign::Left    ? block.center.x - block.boxSize.x / 2.0f
              : block.align == TextAlign::Right ? block.center.x + block.boxSize.x / 2.0f - width
                                                : block.center.x - width / 2.0f;
    for (std::size_t i = 0; i < block.text.size(); ++i) {
        const TextBlock glyph = glyphOf(block, i);
        const auto slot = bitmap(glyph);
        if (slot) {
            const auto height = static_cast<float>(slot->rect.height);
            batch_.Rectangle(std::round(x - margin), std::round(block.center.y - height / 2.0f),
                             static_cast<float>(slot->rect.width), height, block.color,
                             area(*slot, 0));
        }
        x += MeasureText(glyph).x;
    }
    return true;
}

void GlRenderer::DrawText(const TextBlock& block) {
    if (block.text.empty() || !(block.pixelSize > 0.0f) || block.color.a <= 0.0f ||
        drawNumber(block)) {
        return;
    }
    const auto slot = bitmap(block);
    if (!slot) {
        return;
    }
    // The lines hang from the box's left or right edge, or from its middle, as the 2D canvas
    // lays them out; the bitmap is put on whole pixels so that it is drawn texel for pixel.
    const auto width = static_cast<float>(slot->rect.width);
    const auto height = static_cast<float>(slot->rect.height);
    const auto margin = static_cast<float>(textMargin(block.pixelSize));
    const float left =
        block.align == TextAlign::Left    ? block.center.x - block.boxSize.x / 2.0f - margin
        : block.align == TextAlign::Right ? block.center.x + block.boxSize.x / 2.0f + margin - width
                                          : block.center.x - width / 2.0f;
    const float top = block.center.y - height / 2.0f;
    batch_.Rectangle(std::round(left), std::round(top), width, height, block.color, area(*slot, 0));
}

void GlRenderer::textKey(const TextBlock& block) {
    // Everything that changes the bitmap, and not the colour: a text is drawn white and tinted.
    const float size = block.pixelSize;
    key_.assign(1, '\x02');
    key_.append(reinterpret_cast<const char*>(&size), sizeof size);
    key_ += static_cast<char>('0' + alignCode(block.align));
    key_ += block.font.direction == Font::Direction::RightToLeft ? 'r' : 'l';
    key_ += std::to_string(std::lround(block.boxSize.x));
    key_ += '|' + block.font.family + '|' + block.font.style + '|';
    key_.append(block.text);
}

Vec2 GlRenderer::MeasureText(const TextBlock& block) {
    if (block.text.empty() || !(block.pixelSize > 0.0f)) {
        return {};
    }
    if (const auto number = measureNumber(block)) {
        return *number;
    }
    // A label that fits itself to its box measures every frame; the page is asked once.
    textKey(block);
    if (const auto found = measured_.find(key_); found != measured_.end()) {
        return found->second;
    }
    if (measured_.size() >= kMeasuredTexts) {
        measured_.clear();
    }
    float size[2] = {0.0f, 0.0f};
    zt_measure_text(block.text.data(), block.text.size(), block.font.family.c_str(),
                    FontWeight(block.font.style),
                    block.font.direction == Font::Direction::RightToLeft ? 1 : 0, block.pixelSize,
                    block.boxSize.x, size);
    return measured_[key_] = {size[0], size[1]};
}

void GlRenderer::SetClip(const PixelRect* clip) {
    batch_.Clip(clip);
}

void GlRenderer::ApplyEffect(ImageEffect effect) {
    effectHeld_[effect == ImageEffect::Glow ? 1 : 0] = true;
    batch_.Effect(effect);
}

void GlRenderer::ReleaseEffect(ImageEffect effect) {
    // Every frame without the effect releases it: only the first, which has images to free,
    // needs the page (and hands the frame over early).
    bool& held = effectHeld_[effect == ImageEffect::Glow ? 1 : 0];
    if (!held) {
        return;
    }
    held = false;
    early_ = true;
    submit();
    zt_gl_release_effect(effect == ImageEffect::Glow ? 1 : 0);
}

PixelImage GlRenderer::ReadPixels(const PixelRect& area) {
    early_ = true;
    submit();
    const int x0 = std::clamp(area.x, 0, width_);
    const int y0 = std::clamp(area.y, 0, height_);
    const int x1 = std::clamp(area.x + area.width, 0, width_);
    const int y1 = std::clamp(area.y + area.height, 0, height_);
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    PixelImage image(x1 - x0, y1 - y0);
    zt_gl_read_pixels(x0, y0, image.width, image.height, height_,
                      reinterpret_cast<unsigned char*>(image.pixels.data()));
    return image;
}

} // namespace zt::engine::web
