#pragma once

// Square pages of images kept under a key, for a renderer that draws from a few big textures
// instead of one per image: the sprites (kept for the whole run) and the texts it has drawn
// (kept while there is room). Images are packed in shelves, rows of similar height. When a new
// image finds no room and no page may be added, the page of images least recently drawn is
// emptied for it, and every key on it is forgotten. A page used in the current frame is never
// emptied, so what a frame has already drawn stays valid until it is submitted.
//
// Plain bookkeeping: the caller owns the textures and draws each new image into its rectangle.

#include "engine/render/Renderer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zt::engine {

struct AtlasSlot {
    int page = 0;
    PixelRect rect;
};

class TextureAtlas {
public:
    TextureAtlas(int pageSize, int maxPages);

    // Starts a frame: what the last one used may be emptied from now on.
    void BeginFrame() { ++frame_; }

    // The slot kept under key, which counts as used in this frame; nullptr if there is none.
    const AtlasSlot* Find(const std::string& key);
    // Room for width × height under key, used in this frame. Pinned images share pages only with
    // pinned images and are never emptied. Nothing when the image is wider or taller than a page,
    // or when every page that could be emptied was used in this frame.
    std::optional<AtlasSlot> Add(const std::string& key, int width, int height, bool pinned);

    int Pages() const { return static_cast<int>(pages_.size()); }
    std::size_t Keys() const { return slots_.size(); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    struct Page {
        bool pinned = false;
        std::uint64_t lastUsed = 0;
        std::vector<Shelf> shelves;
    };

    std::optional<PixelRect> place(Page& page, int width, int height) const;
    void empty(int page);

    int pageSize_;
    int maxPages_;
    std::uint64_t frame_ = 1;
    std::vector<Page> pages_;
    std::unordered_map<std::string, AtlasSlot> slots_;
};

} // namespace zt::engine
