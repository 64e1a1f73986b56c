#include "engine/render/TextureAtlas.h"

namespace zt::engine {
namespace {

// Images are this far apart, so that filtering at one's edge never reads its neighbour.
constexpr int kGap = 1;

} // namespace

TextureAtlas::TextureAtlas(int pageSize, int maxPages) : pageSize_(pageSize), maxPages_(maxPages) {}

const AtlasSlot* TextureAtlas::Find(const std::string& key) {
    const auto found = slots_.find(key);
    if (found == slots_.end()) {
        return nullptr;
    }
    pages_[static_cast<std::size_t>(found->second.page)].lastUsed = frame_;
    return &found->second;
}

std::optional<PixelRect> TextureAtlas::place(Page& page, int width, int height) const {
    // The first shelf tall enough, and not so much taller that the room above the image is
    // wasted; else a new shelf under the last.
    for (Shelf& shelf : page.shelves) {
        if (height <= shelf.height && height * 4 >= shelf.height * 3 &&
            shelf.used + width <= pageSize_) {
            const PixelRect rect{shelf.used, shelf.y, width, height};
            shelf.used += width + kGap;
            return rect;
        }
    }
    const int top =
        page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height + kGap;
    if (top + height > pageSize_) {
        return std::nullopt;
    }
    page.shelves.push_back({top, height, width + kGap});
    return PixelRect{0, top, width, height};
}

void TextureAtlas::empty(int index) {
    pages_[static_cast<std::size_t>(index)].shelves.clear();
    for (auto it = slots_.begin(); it != slots_.end();) {
        it = it->second.page == index ? slots_.erase(it) : std::next(it);
    }
}

std::optional<AtlasSlot> TextureAtlas::Add(const std::string& key, int width, int height,
                                           bool pinned) {
    if (width <= 0 || height <= 0 || width > pageSize_ || height > pageSize_) {
        return std::nullopt;
    }
    auto keep = [&](int index, const PixelRect& rect) {
        Page& page = pages_[static_cast<std::size_t>(index)];
        page.lastUsed = frame_;
        const AtlasSlot slot{index, rect};
        slots_[key] = slot;
        return slot;
    };
    for (int i = 0; i < Pages(); ++i) {
        Page& page = pages_[static_cast<std::size_t>(i)];
        if (page.pinned == pinned) {
            if (const auto rect = place(page, width, height)) {
                return keep(i, *rect);
            }
        }
    }
    if (Pages() < maxPages_) {
        pages_.push_back({pinned, frame_, {}});
        return keep(Pages() - 1, *place(pages_.back(), width, height));
    }
    // The page drawn from longest ago gives way, unless it was drawn from in this frame.
    int oldest = -1;
    for (int i = 0; i < Pages(); ++i) {
        const Page& page = pages_[static_cast<std::size_t>(i)];
        if (!page.pinned && page.lastUsed < frame_ &&
            (oldest < 0 || page.lastUsed < pages_[static_cast<std::size_t>(oldest)].lastUsed)) {
            oldest = i;
        }
    }
    if (pinned || oldest < 0) {
        return std::nullopt;
    }
    empty(oldest);
    return keep(oldest, *place(pages_[static_cast<std::size_t>(oldest)], width, height));
}

} // namespace zt::engine
