#include "engine/sdl/TextTextures.h"

#include "engine/sdl/FallbackText.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/RightToLeft.h"
#include "engine/sdl/Utf8.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace zt::engine::sdl {
namespace {

// Text textures not drawn for this many frames are dropped, so a changing score does not pile
// up a texture per value it has shown.
constexpr int kTextKeepFrames = 120;

// Text is shaped at a few sizes only and stretched to the size asked for: a label that grows
// frame by frame (a badge popping up) would otherwise open a font and shape its text anew at
// every size it passes. Up to 20 pixels every whole size is its own; above, sizes 5% apart.
int shapedSize(float pixels) {
    if (pixels <= 20.0f) {
        return std::max(1, static_cast<int>(std::lround(pixels)));
    }
    const double step = std::round(std::log(pixels / 20.0) / std::log(1.05));
    return std::min(512, static_cast<int>(std::lround(20.0 * std::pow(1.05, step))));
}

// One library's init and quit, counted, so several renderers (and tests) can come and go.
class TtfLibrary {
public:
    static bool Acquire() {
        if (count_ == 0 && TTF_Init() != 0) {
            platform::Log(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
            return false;
        }
        ++count_;
        return true;
    }
    static void Release() {
        if (count_ > 0 && --count_ == 0) {
            TTF_Quit();
        }
    }

private:
    static inline int count_ = 0;
};

} // namespace

TextTextures::TextTextures() : ttf_(TtfLibrary::Acquire()) {}

TextTextures::~TextTextures() {
    DropTextures();
    for (auto& [key, open] : fonts_) {
        TTF_CloseFont(open.font);
    }
    if (ttf_) {
        TtfLibrary::Release();
    }
}

void TextTextures::DropTextures() {
    for (auto& [key, text] : texts_) {
        SDL_DestroyTexture(text.texture);
    }
    texts_.clear();
}

TTF_Font* TextTextures::font(const FontKey& key) {
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.font;
    }
    TTF_Font* opened = key.path.empty() ? nullptr : TTF_OpenFont(key.path.c_str(), key.size);
    if (!opened && !key.path.empty()) {
        platform::Log("text: cannot open font " + key.path + ": " + TTF_GetError());
    }
    if (opened) {
        if (key.direction == Font::Direction::RightToLeft) {
            TTF_SetFontDirection(opened, TTF_DIRECTION_RTL);
        }
        if (!key.script.empty()) {
            TTF_SetFontScriptName(opened, key.script.c_str());
        }
        TTF_SetFontWrappedAlign(opened, key.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                        : key.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_CENTER);
    }
    fonts_.emplace(key, OpenFont{opened, frame_});
    return opened;
}

SDL_Surface* TextTextures::render(TTF_Font* primary, const FontKey& fontKey,
                                  const std::string& text, int wrapWidth) {
    const bool rightToLeft = fontKey.direction == Font::Direction::RightToLeft;
    if (LacksGlyphs(primary, DecodeUtf8(text))) {
        const FontFor fontFor = [&](char32_t c) {
            if (c == U'\n' || TTF_GlyphIsProvided32(primary, static_cast<Uint32>(c))) {
                return primary;
            }
            const std::string path = FontLocator::FindCovering(c, fontKey.family, fontKey.style);
            TTF_Font* other = path.empty() ? nullptr
                                           : font({path, fontKey.size, fontKey.direction, "",
                                                   fontKey.align, fontKey.family, fontKey.style});
            return other ? other : primary;
        };
        return RenderWithFallback(primary, fontFor, text, wrapWidth, fontKey.align, rightToLeft);
    }
    const SDL_Color white{255, 255, 255, 255};
    const std::string shaped = rightToLeft ? PrepareRightToLeft(text) : text;
    const bool oneLine = wrapWidth == 0 && shaped.find('\n') == std::string::npos;
    return oneLine ? TTF_RenderUTF8_Blended(primary, shaped.c_str(), white)
                   : TTF_RenderUTF8_Blended_Wrapped(primary, shaped.c_str(), white, wrapWidth);
}

// The texture of a text at a shaped size, laid out across wrapWidth pixels (0: broken at
// its line breaks only), made the first time it is asked for.
const TextTextures::TextTexture* TextTextures::shape(SDL_Renderer* renderer, const FontKey& fontKey,
                                                     std::string_view text, int wrapWidth) {
    TextKey key{fontKey, std::string(text), wrapWidth};
    if (auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsed = frame_;
        font(fontKey); // keeps the font counted as in use
        return &found->second;
    }
    TextTexture made;
    made.lastUsed = frame_;
    if (TTF_Font* f = font(fontKey)) {
        if (SDL_Surface* s = render(f, fontKey, key.text, wrapWidth)) {
            made.texture = SDL_CreateTextureFromSurface(renderer, s);
            made.width = s->w;
            made.height = s->h;
            SDL_FreeSurface(s);
            if (made.texture) {
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            }
        }
    }
    return &texts_.emplace(std::move(key), made).first->second;
}

TextTextures::Shaped TextTextures::Find(SDL_Renderer* renderer, const TextBlock& block) {
    if (!ttf_ || block.text.empty() || !(block.pixelSize > 0.0f)) {
        return {};
    }
    const int size = shapedSize(block.pixelSize);
    const float scale = block.pixelSize / static_cast<float>(size);
    const FontKey fontKey{FontLocator::Find(block.font.family, block.font.style),
                          size,
                          block.font.direction,
                          block.font.script,
                          block.align,
                          block.font.family,
                          block.font.style};
    // Most texts fit their box as they are: that one texture serves every box wide enough,
    // and only a text that must break is laid out again for its box.
    const TextTexture* natural = shape(renderer, fontKey, block.text, 0);
    const int wrapWidth = std::max(0, static_cast<int>(std::floor(block.boxSize.x / scale)));
    const TextTexture* chosen = natural;
    if (natural->texture && wrapWidth > 0 && natural->width > wrapWidth) {
        chosen = shape(renderer, fontKey, block.text, wrapWidth);
    }
    return {chosen->texture ? chosen : nullptr, scale};
}

void TextTextures::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace zt::engine::sdl
