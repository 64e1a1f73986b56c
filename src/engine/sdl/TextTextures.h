#pragma once

// Text shaped by SDL2_ttf with HarfBuzz and kept as a texture per distinct text, so a label that
// does not change costs one copy per frame. Textures of texts not drawn for a while are dropped,
// and so are fonts. Text is shaped at a ladder of sizes (whole pixels up to 20, then 5% apart)
// and stretched to the exact size, so a label that grows or shrinks does not reshape every frame.
// Characters the label's font lacks are drawn in a font that has them (FallbackText.h).

#include "engine/render/Renderer.h"

#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace zt::engine::sdl {

class TextTextures {
public:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int lastUsed = 0;
    };
    // A text's texture and how much to stretch it to the size asked for.
    struct Shaped {
        const TextTexture* texture = nullptr;
        float scale = 1.0f;
    };

    TextTextures();
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The text's texture, made by the renderer the first time; no texture for an empty text, or
    // when SDL_ttf or the font fails.
    Shaped Find(SDL_Renderer* renderer, const TextBlock& block);
    // Counts a frame and drops the texts and fonts not used for a while.
    void EndFrame();
    // Textures belong to the renderer that made them: all go before it does.
    void DropTextures();

    int HeldTextures() const { return static_cast<int>(texts_.size()); }
    int HeldFonts() const { return static_cast<int>(fonts_.size()); }

private:
    struct FontKey {
        std::string path;
        int size;
        Font::Direction direction;
        std::string script;
        TextAlign align;
        // The family and style asked for, where a character the font lacks is looked for.
        std::string family;
        std::string style;
        auto operator<=>(const FontKey&) const = default;
    };

    struct TextKey {
        FontKey font;
        std::string text;
        int wrapWidth;
        auto operator<=>(const TextKey&) const = default;
    };

    struct OpenFont {
        TTF_Font* font = nullptr;
        int lastUsed = 0;
    };

    TTF_Font* font(const FontKey& key);
    // The text drawn white, with fallback fonts for the characters the label's font lacks.
    SDL_Surface* render(TTF_Font* primary, const FontKey& fontKey, const std::string& text,
                        int wrapWidth);
    const TextTexture* shape(SDL_Renderer* renderer, const FontKey& fontKey, std::string_view text,
                             int wrapWidth);

    bool ttf_ = false;
    int frame_ = 0;
    std::map<FontKey, OpenFont> fonts_;
    std::map<TextKey, TextTexture> texts_;
};

} // namespace zt::engine::sdl
