#include "engine/sdl/SdlRenderer.h"

#include "engine/render/EffectThumbnail.h"
#include "engine/render/PackedPixel.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/SpriteArt.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/SideLibraries.h"
#include "engine/sdl/SoftwareRasteriser.h"
#include "engine/sdl/TextTextures.h"
#include "platform/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <vector>

namespace zt::engine::sdl {
namespace {

SDL_Color toSdl(Color c) {
    const Pixel p = ToPixel(c);
    return {p.r, p.g, p.b, p.a};
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, Vec2 uv = {}) {
    return {{p.x, p.y}, c, {uv.x, uv.y}};
}

// The quad a-b-c-d (corners in order around it) as the two triangles SDL draws.
void pushQuad(std::vector<SDL_Vertex>& v, const SDL_Vertex& a, const SDL_Vertex& b,
              const SDL_Vertex& c, const SDL_Vertex& d) {
    v.insert(v.end(), {a, b, c, a, c, d});
}

} // namespace

struct SdlRenderer::State {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr; // offscreen only
    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
    int frame = 0;
    bool verticalSync = false;
    std::map<std::string, SDL_Texture*, std::less<>> sprites;
    std::map<std::string, std::uint64_t, std::less<>> spriteRevisions; // of the pictures
    TextTextures texts;
    std::map<ImageEffect, SDL_Texture*> effects;
    // The effects' working images, kept from frame to frame: an effect runs every frame while it
    // is on.
    PixelImage effectFrame;
    EffectThumbnail thumbnail;
    int blurMadeInFrame = -1;
    // A window drawn on the CPU keeps the blurred frame as shown, so that a repeated blur is
    // a copy rather than another stretch of the thumbnail.
    std::vector<std::uint32_t> shownBlur;
    bool framebufferRefused = false; // said once in the log
    std::vector<SDL_Vertex> scratch;
    // In a window, triangles are gathered into as few draws as possible (GeometryBatch.h).
    GeometryBatch batch;
    // Offscreen (and in a window drawn on the CPU), flat shapes, upright sprites and (in such a
    // window) textured triangles are written straight into the image (SoftwareRaster.h).
    // Commands SDL still holds are drawn first, so the order of drawing stays as asked.
    SoftwareRaster raster;

    bool direct() const { return surface != nullptr; }

    // Draws the triangles gathered so far: before anything else is drawn through SDL, and
    // before the frame is read or shown.
    void flush() { batch.Flush(renderer); }

    // Textures belong to the renderer that made them: all go before it does.
    void dropTextures() {
        for (auto& [name, texture] : sprites) {
            SDL_DestroyTexture(texture);
        }
        sprites.clear();
        spriteRevisions.clear();
        texts.DropTextures();
        for (auto& [effect, texture] : effects) {
            SDL_DestroyTexture(texture);
        }
        effects.clear();
        shownBlur.clear();
        blurMadeInFrame = -1;
    }

    // The raster draws into the image's pixels, or nowhere without one.
    void aimRaster() {
        raster.SetTarget(surface ? RasterTarget{static_cast<std::uint32_t*>(surface->pixels),
                                                surface->w, surface->h, surface->pitch / 4}
                                 : RasterTarget{});
    }

    // A window drawn on the CPU: an image of the window's size that SDL's software renderer and
    // the raster write into, copied to the window's framebuffer when shown. A new
    // size makes a new image and renderer (and so new textures); false when SDL refuses either.
    bool makeWindowImage(int w, int h) {
        dropTextures();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (surface) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
        if (!renderer) {
            // Nothing is drawn rather than rows written past an image of another size.
            if (surface) {
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
            width = 0;
            height = 0;
            aimRaster();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        width = w;
        height = h;
        aimRaster();
        return true;
    }

    // Copies the image into the window's framebuffer and shows it. The usual framebuffer of an
    // X window is XRGB, which SDL's general blit fills several times slower than CopyAsXrgb.
    void showWindowImage() {
        SDL_RenderFlush(renderer);
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        if (!shown) {
            if (!framebufferRefused) {
                framebufferRefused = true;
                platform::Log(std::string("window: no framebuffer to show frames in: ") +
                              SDL_GetError());
            }
            return;
        }
        const Uint32 format = shown->format->format;
        const bool swap = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
        if (swap && shown->w == width && shown->h == height && SDL_LockSurface(shown) == 0) {
            CopyAsXrgb(raster.Target(), static_cast<std::uint8_t*>(shown->pixels), shown->pitch);
            SDL_UnlockSurface(shown);
        } else {
            SDL_BlitSurface(surface, nullptr, shown, nullptr);
        }
        SDL_UpdateWindowSurface(window);
    }

    ~State() {
        dropTextures();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }

    void updateSize() {
        if (window && surface) {
            int w = 0;
            int h = 0;
            SDL_GetWindowSizeInPixels(window, &w, &h);
            if ((w != width || h != height) && w > 0 && h > 0 && !makeWindowImage(w, h)) {
                platform::Log(std::string("window: no image for the new size: ") + SDL_GetError());
            }
        } else if (window) {
            SDL_GetRendererOutputSize(renderer, &width, &height);
        }
        raster.SetClip(nullptr);
    }

    SDL_Texture* sprite(std::string_view name) {
        const std::uint64_t revision = SpriteArt::Revision(name);
        if (const auto found = sprites.find(name); found != sprites.end()) {
            const auto made = spriteRevisions.find(name);
            if (made == spriteRevisions.end() || made->second == revision) {
                return found->second;
            }
            // A picture set again since its texture was made.
            SDL_DestroyTexture(found->second);
            sprites.erase(found);
        }
        if (revision != 0) {
            spriteRevisions[std::string(name)] = revision;
        }
        SDL_Texture* texture = nullptr;
        if (const PixelImage* image = SpriteArt::Find(name)) {
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        image->width, image->height);
            if (texture) {
                SDL_UpdateTexture(texture, nullptr, image->pixels.data(), image->width * 4);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            }
        }
        sprites.emplace(std::string(name), texture);
        return texture;
    }

    void geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                  SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        if (!direct()) {
            batch.Add(renderer, texture, blend, vertices);
            return;
        }
        if (texture) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, blend);
        }
        if (!vertices.empty()) {
            SDL_RenderGeometry(renderer, texture, vertices.data(),
                               static_cast<int>(vertices.size()), nullptr, 0);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {
    SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_BLEND);
    state_->updateSize();
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
    auto state = std::make_unique<State>();
    state->window = window;
    // Mesa's software rasteriser (a machine without a GPU) splits every draw over a thread per
    // core. For a frame this small the hand-offs cost more than they save: about half of the
    // frame's CPU, and more time, not less, on a busy machine. It reads the setting when the
    // context is made; a player's own choice stands, and nothing the game starts inherits it.
    // (Where the window is then drawn on the CPU, below, the context only tells which driver
    // it is, and starts no threads for that either.)
    const bool threadsChosen = std::getenv("LP_NUM_THREADS") != nullptr;
    if (!threadsChosen) {
        setenv("LP_NUM_THREADS", "0", 0);
    }
    state->renderer = SDL_CreateRenderer(window, -1, 0);
    if (!threadsChosen) {
        unsetenv("LP_NUM_THREADS");
    }
    if (!state->renderer) {
        state->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!state->renderer) {
        platform::Log(std::string("window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (RendersOnTheCpu(state->renderer)) {
        // Without a GPU the frame is drawn as offscreen, straight into an image, and shown
        // through the window's framebuffer: a software rasteriser pays for every pixel of
        // every triangle what a GPU does for nothing, several times what writing the pixels
        // directly costs. The framebuffer is then a plain shared-memory image, not a texture
        // of SDL's GL renderer (a player's own setting stands).
        SDL_DestroyRenderer(state->renderer);
        state->renderer = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        int w = 0;
        int h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        if (!state->makeWindowImage(std::max(w, 1), std::max(h, 1))) {
            platform::Log(std::string("window: cannot make its image: ") + SDL_GetError());
            return nullptr;
        }
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
    auto state = std::make_unique<State>();
    state->width = width;
    state->height = height;
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (state->surface) {
        state->renderer = SDL_CreateSoftwareRenderer(state->surface);
        state->aimRaster();
    }
    if (!state->renderer) {
        platform::Log(std::string("offscreen image: cannot make one: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

void SdlRenderer::BeginFrame() {
    state_->flush();
    state_->updateSize();
    SDL_RenderSetClipRect(state_->renderer, nullptr);
}

void SdlRenderer::EndFrame() {
    state_->flush();
    if (state_->window && state_->direct()) {
        state_->showWindowImage();
    } else if (state_->window) {
        SDL_RenderPresent(state_->renderer);
    }
    ++state_->frame;
    state_->texts.EndFrame();
}

void SdlRenderer::SetVerticalSync(bool on) {
    if (state_->window && !state_->direct() && on != state_->verticalSync) {
        state_->verticalSync = on;
        SDL_RenderSetVSync(state_->renderer, on ? 1 : 0);
    }
}

int SdlRenderer::Width() const {
    return state_->width;
}
int SdlRenderer::Height() const {
    return state_->height;
}

void SdlRenderer::Clear(Color color) {
    state_->flush();
    const SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(state_->renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(state_->renderer);
}

void SdlRenderer::FillPolygon(std::span<const Vec2> corners, Color color) {
    if (corners.size() < 3) {
        return;
    }
    if (!state_->direct()) {
        // In a window the polygon is a fan of triangles, gathered with the frame's others into
        // one draw; a row of rectangles per pixel row would be a draw per row.
        const SDL_Color c = toSdl(color);
        auto& v = state_->scratch;
        v.clear();
        for (std::size_t i = 2; i < corners.size(); ++i) {
            v.insert(v.end(),
                     {vertex(corners[0], c), vertex(corners[i - 1], c), vertex(corners[i], c)});
        }
        state_->geometry(nullptr, v);
        return;
    }
    // Offscreen, a convex polygon is one run of pixels per row: rows fill far faster than
    // triangles in the software renderer.
    SDL_RenderFlush(state_->renderer);
    state_->raster.FillPolygon(corners, ToPixel(color));
}

void SdlRenderer::FillCircle(Vec2 center, float radius, Color color) {
    if (radius <= 0.0f) {
        return;
    }
    if (state_->direct()) {
        // Offscreen the rim is exact: each pixel near the edge is covered by how far its centre
        // lies inside radius + 1/2.
        SDL_RenderFlush(state_->renderer);
        state_->raster.FillCircle(center, radius, ToPixel(color));
        return;
    }
    // In a window a one-pixel ring of triangles fades from the colour to transparent across the
    // edge, which is what makes the rim smooth. The ring's polygon follows the circle to within
    // a sixth of a pixel, so the inside and the ring meet without a visible seam.
    const SDL_Color solid = toSdl(color);
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    const float inner = std::max(0.0f, radius - 0.5f);
    const float outer = radius + 0.5f;
    // In a window the inside is a fan of triangles out to the ring's inner edge, drawn with the
    // ring and the frame's other triangles in one draw.
    const float error = 1.0f / 6.0f;
    const int segments =
        std::clamp(static_cast<int>(
                       std::ceil(std::numbers::pi_v<float> /
                                 std::acos(std::max(0.0f, 1.0f - error / std::max(inner, 1.0f))))),
                   12, 256);
    auto& v = state_->scratch;
    v.clear();
    Vec2 previousIn{center.x + inner, center.y};
    Vec2 previousOut{center.x + outer, center.y};
    for (int i = 1; i <= segments; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 direction{std::cos(a), std::sin(a)};
        const Vec2 in = center + direction * inner;
        const Vec2 out = center + direction * outer;
        v.insert(v.end(), {vertex(center, solid), vertex(previousIn, solid), vertex(in, solid)});
        pushQuad(v, vertex(previousIn, solid), vertex(previousOut, clear), vertex(out, clear),
                 vertex(in, solid));
        previousIn = in;
        previousOut = out;
    }
    state_->geometry(nullptr, v);
}

void SdlRenderer::DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                             BlendMode blend) {
    if (state_->direct()) {
        // Upright rectangles (images, particles, glows: nearly everything) are copied straight
        // into the image; only turned or partly filled shapes go through SDL's triangles.
        std::size_t done = 0;
        SDL_RenderFlush(state_->renderer);
        const PixelImage* image = SpriteArt::Find(sprite);
        while (done + 6 <= triangles.size() &&
               state_->raster.DrawUprightQuad(image, sprite == "Square", triangles.subspan(done, 6),
                                              blend)) {
            done += 6;
        }
        triangles = triangles.subspan(done);
        if (state_->window && image) {
            for (std::size_t i = 0; i + 3 <= triangles.size(); i += 3) {
                state_->raster.DrawTriangle(*image, &triangles[i], blend);
            }
            return;
        }
        if (triangles.empty()) {
            return;
        }
    }
    SDL_Texture* texture = state_->sprite(sprite);
    auto& v = state_->scratch;
    v.clear();
    for (const MeshVertex& corner : triangles) {
        v.push_back(vertex(corner.position, toSdl(corner.color), corner.uv));
    }
    state_->geometry(texture, v, blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawLineStrip(std::span<const LinePoint> points) {
    if (points.size() < 2) {
        return;
    }
    // Each point is widened along the average of its segments' normals; the quads between
    // neighbours share those corners, so the strip has no cracks at its bends.
    auto normalAt = [&](std::size_t i) {
        const Vec2 a = points[i == 0 ? 0 : i - 1].position;
        const Vec2 b = points[std::min(i + 1, points.size() - 1)].position;
        Vec2 d = b - a;
        const float length = d.Length();
        if (length < 1e-6f) {
            return Vec2{0.0f, 0.0f};
        }
        d = d / length;
        return Vec2{-d.y, d.x};
    };
    auto& v = state_->scratch;
    v.clear();
    Vec2 previousLeft;
    Vec2 previousRight;
    SDL_Color previousColor{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 n = normalAt(i) * (points[i].width * 0.5f);
        const Vec2 left = points[i].position + n;
        const Vec2 right = points[i].position - n;
        const SDL_Color c = toSdl(points[i].color);
        if (i > 0) {
            pushQuad(v, vertex(previousLeft, previousColor), vertex(previousRight, previousColor),
                     vertex(right, c), vertex(left, c));
        }
        previousLeft = left;
        previousRight = right;
        previousColor = c;
    }
    state_->geometry(nullptr, v);
}

void SdlRenderer::DrawText(const TextBlock& block) {
    const auto [text, scale] = state_->texts.Find(state_->renderer, block);
    if (!text) {
        return;
    }
    const SDL_Color c = toSdl(block.color);
    SDL_SetTextureColorMod(text->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(text->texture, c.a);
    SDL_SetTextureScaleMode(text->texture,
                            scale == 1.0f ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const float w = static_cast<float>(text->width) * scale;
    const float h = static_cast<float>(text->height) * scale;
    float x = block.center.x - w * 0.5f;
    if (block.align == TextAlign::Left) {
        x = block.center.x - block.boxSize.x * 0.5f;
    } else if (block.align == TextAlign::Right) {
        x = block.center.x + block.boxSize.x * 0.5f - w;
    }
    const SDL_FRect destination{x, block.center.y - h * 0.5f, w, h};
    state_->flush();
    SDL_RenderCopyF(state_->renderer, text->texture, nullptr, &destination);
}

Vec2 SdlRenderer::MeasureText(const TextBlock& block) {
    const auto [text, scale] = state_->texts.Find(state_->renderer, block);
    if (!text) {
        return {};
    }
    return {static_cast<float>(text->width) * scale, static_cast<float>(text->height) * scale};
}

int SdlRenderer::HeldFonts() const {
    return state_->texts.HeldFonts();
}

void SdlRenderer::SetClip(const PixelRect* clip) {
    state_->flush();
    if (!clip) {
        SDL_RenderSetClipRect(state_->renderer, nullptr);
        state_->raster.SetClip(nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(state_->renderer, &rect);
    state_->raster.SetClip(clip);
}

void SdlRenderer::ApplyEffect(ImageEffect effect) {
    // The frame shrunk and softened on the CPU, laid back stretched with linear filtering.
    PixelImage& full = state_->effectFrame;
    if (!readPixelsInto({0, 0, state_->width, state_->height}, full)) {
        return;
    }
    const PixelImage& small = state_->thumbnail.Make(full, effect);
    const int w = small.width;
    const int h = small.height;
    SDL_Texture*& texture = state_->effects[effect];
    if (texture) {
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (tw != w || th != h) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (!texture) {
        texture = SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture) {
            state_->effects.erase(effect);
            return;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(texture, nullptr, small.pixels.data(), w * 4);
    state_->flush();
    SDL_SetTextureBlendMode(texture,
                            effect == ImageEffect::Glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_NONE);
    if (effect == ImageEffect::Blur) {
        state_->blurMadeInFrame = state_->frame;
    }
    SDL_RenderCopy(state_->renderer, texture, nullptr, nullptr);
    if (effect == ImageEffect::Blur && state_->window && state_->direct()) {
        SDL_RenderFlush(state_->renderer);
        state_->raster.Keep(state_->shownBlur);
    }
}

bool SdlRenderer::RepeatBlur() {
    // In a window only: drawing the world beneath and reading it back are most of what a
    // blurred frame costs on a machine without a GPU. Offscreen every frame makes its own, so
    // images read back are exactly that frame's.
    const auto found = state_->effects.find(ImageEffect::Blur);
    if (!state_->window || found == state_->effects.end() ||
        state_->blurMadeInFrame != state_->frame - 1) {
        return false;
    }
    if (state_->direct()) {
        SDL_RenderFlush(state_->renderer);
        return state_->raster.PutBack(state_->shownBlur);
    }
    state_->flush();
    SDL_SetTextureBlendMode(found->second, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(state_->renderer, found->second, nullptr, nullptr);
    return true;
}

void SdlRenderer::ReleaseEffect(ImageEffect effect) {
    if (const auto found = state_->effects.find(effect); found != state_->effects.end()) {
        SDL_DestroyTexture(found->second);
        state_->effects.erase(found);
        if (effect == ImageEffect::Blur) {
            state_->shownBlur = {};
        }
    }
}

PixelImage SdlRenderer::ReadPixels(const PixelRect& area) {
    PixelImage image;
    if (!readPixelsInto(area, image)) {
        return {};
    }
    return image;
}

bool SdlRenderer::readPixelsInto(const PixelRect& area, PixelImage& image) {
    const int x0 = std::clamp(area.x, 0, state_->width);
    const int y0 = std::clamp(area.y, 0, state_->height);
    const int x1 = std::clamp(area.x + area.width, 0, state_->width);
    const int y1 = std::clamp(area.y + area.height, 0, state_->height);
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    state_->flush();
    image.width = x1 - x0;
    image.height = y1 - y0;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    if (SDL_RenderReadPixels(state_->renderer, &rect, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0) {
        platform::Log(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    return true;
}

int SdlRenderer::HeldEffectImages() const {
    return static_cast<int>(state_->effects.size());
}
int SdlRenderer::HeldTextTextures() const {
    return state_->texts.HeldTextures();
}

bool SaveImage(const PixelImage& image, const std::string& path) {
    std::string extension = path.substr(std::min(path.size(), path.find_last_of('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool png = extension == ".png";
    const bool jpeg = extension == ".jpg" || extension == ".jpeg";
    if (!png && !jpeg) {
        platform::Log("image: cannot write '" + path + "': the name must end in .png or .jpg");
        return false;
    }
    if (image.Empty()) {
        platform::Log("image: nothing to write to '" + path + "'");
        return false;
    }
    std::string error;
    const ImageLibrary* images = Images(error);
    if (images == nullptr) {
        platform::Log("image: cannot write '" + path + "': " + error);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        platform::Log(std::string("image: ") + SDL_GetError());
        return false;
    }
    const int result =
        png ? images->SavePNG(surface, path.c_str()) : images->SaveJPG(surface, path.c_str(), 90);
    SDL_FreeSurface(surface);
    if (result != 0) {
        platform::Log("image: cannot write '" + path + "': " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace zt::engine::sdl
